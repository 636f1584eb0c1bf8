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

    if (HataKontrol(e)) {
        if (m_k.baglantiKontrol)
            m_k.baglantiKontrol();
        return;
    }

    const QString mesaj = HataYonetimi::metin(e);
    const QString sinif = HataSinifAdi(e);
    HataLogYaz(m_log, HataLogSatiri(Bicim::shortDateTime(Saat::simdi()), formAdi, sinif, mesaj));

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
