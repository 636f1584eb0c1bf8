#include "common/THataIsleyici.h"

#include "common/HataBildirimi.h"
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "common/metinler.h"
#include "server/Bicim.h"
#include "server/Saat.h"

#include <QApplication>

THataIsleyici::THataIsleyici(QWidget *anaPencere, TKancalar kancalar)
    : m_anaPencere(anaPencere), m_k(std::move(kancalar)), m_log(HataLogDosyasi())
{
}

THataIsleyici::~THataIsleyici()
{
    if (m_kurulu)
        HataYonetimi::kur({});
}

void THataIsleyici::kur()
{
    HataYonetimi::kur([this](const std::exception &e) { isle(e, HataYonetimi::gonderenSinifi()); });
    m_kurulu = true;
}

void THataIsleyici::isle(const std::exception &e, const QString &gonderenSinifi)
{
    if (m_k.bekleyeniKapat)
        m_k.bekleyeniKapat();
    QString formAdi;
    if (QWidget *aktif = QApplication::activeWindow())
        formAdi = aktif->objectName().isEmpty() ? QString::fromLatin1(aktif->metaObject()->className())
                                                : aktif->objectName();

    // An error that looks like a lost link is only one when the re-test fails; then the
    // re-test's own road (message, end of the program) follows. Otherwise the statement failed on
    // a live connection and is reported like any other error. Both are logged.
    bool baglantiKoptu = false;
    if (HataKontrol(e) && m_k.baglantiKontrol)
        baglantiKoptu = !m_k.baglantiKontrol();

    const QString mesaj = HataYonetimi::metin(e);
    const QString sinif = HataSinifAdi(e);
    HataLogYaz(m_log, HataLogSatiri(Bicim::shortDateTime(Saat::simdi()), formAdi, sinif, mesaj));
    if (baglantiKoptu)
        return;

    // An error raised while the window is open (a timer behind it) is logged only: windows
    // must not pile up on top of each other.
    if (m_pencereAcik)
        return;

    TfrmHata frm(m_anaPencere);
    frm.hataAyarla(gonderenSinifi, sinif, m_anaPencere ? m_anaPencere->windowTitle() : QString(), ProgramVersiyonu(),
                   metin::HataAlgilandi + mesaj);
    if (m_k.oturum)
        frm.setOturum(m_k.oturum());
    frm.setPostaAyarlari(m_k.postaAyarlari);
    QApplication::beep();
    m_pencereAcik = true;
    const int sonuc = frm.exec();
    m_pencereAcik = false;
    if (sonuc == TfrmHata::Cikis) {
        if (m_k.bitir)
            m_k.bitir();
        else
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}
