/*
 * An error dialog that the caller fills through hataAyarla, setOturum and setPostaAyarlari before
 * showing it. Each time the window is shown, FormShow copies the stored values into read-only
 * fields and stamps the current time; the window is then centred. raporOlustur builds the report
 * from what is on screen plus the session, and the report is either saved as an HTML file or
 * mailed. Mailing runs on a worker thread while a local event loop keeps painting, and
 * m_gonderiliyor blocks closing, Esc and a second send. exec yields Accepted after Devam, a save
 * or a send, and Cikis after Çıkış.
 */
#include "common/TfrmHata.h"

#include "common/Etkilesim.h"
#include "common/HataBildirimi.h"
#include "common/Pencere.h"
#include "common/Simgeler.h"
#include "common/Yardimci.h"
#include "common/metinler.h"
#include "server/Bicim.h"
#include "server/Saat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <thread>

namespace {

// Read-only line edit named so it can be found by object name.
QLineEdit *okunurAlan(QWidget *parent, const char *ad)
{
    auto *edt = new QLineEdit(parent);
    edt->setObjectName(QString::fromLatin1(ad));
    edt->setReadOnly(true);
    return edt;
}

} // namespace

TfrmHata::TfrmHata(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(metin::Hata);
    setModal(true);

    edtZAMAN = okunurAlan(this, "edtZAMAN");
    edtBASLIK = okunurAlan(this, "edtBASLIK");
    edtSINIF = okunurAlan(this, "edtSINIF");
    edtGONDEREN = okunurAlan(this, "edtGONDEREN");
    edtVersiyon = okunurAlan(this, "edtVersiyon");
    memHATA = new QPlainTextEdit(this);
    memHATA->setObjectName(QStringLiteral("memHATA"));
    memHATA->setReadOnly(true);

    btnPOSTA = PencereDugmesi(this, "btnPOSTA", QStringLiteral("Hata Gönder"), false);
    btnKAYDET = PencereDugmesi(this, "btnKAYDET", QStringLiteral("Kaydet"), false);
    btnDEVAM = PencereDugmesi(this, "btnDEVAM", QStringLiteral("Devam"), true);
    btnExit = PencereDugmesi(this, "btnExit", QStringLiteral("Çıkış"), false);
    // With auto-default off, Enter presses only the default button, Devam.
    for (QPushButton *b : {btnPOSTA, btnKAYDET, btnDEVAM, btnExit})
        b->setAutoDefault(false);
    btnDEVAM->setDefault(true);
    connect(btnPOSTA, &QPushButton::clicked, this, &TfrmHata::btnPOSTAClick);
    connect(btnKAYDET, &QPushButton::clicked, this, &TfrmHata::btnKAYDETClick);
    connect(btnDEVAM, &QPushButton::clicked, this, &TfrmHata::btnDEVAMClick);
    connect(btnExit, &QPushButton::clicked, this, &TfrmHata::btnExitClick);

    auto *imgHata = new QLabel(this);
    imgHata->setObjectName(QStringLiteral("imgHata"));
    imgHata->setPixmap(SimgeCiz(TSimge::Uyari));
    imgHata->setFixedSize(48, 48);

    auto *alanlar = new QFormLayout;
    alanlar->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alanlar->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    alanlar->setVerticalSpacing(6);
    alanlar->addRow(QStringLiteral("Oluşum Zamanı"), edtZAMAN);
    alanlar->addRow(QStringLiteral("Başlık"), edtBASLIK);
    alanlar->addRow(QStringLiteral("Sınıf Adı"), edtSINIF);
    alanlar->addRow(QStringLiteral("Hatayı Gönderen"), edtGONDEREN);
    alanlar->addRow(QStringLiteral("Program Versiyonu"), edtVersiyon);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(16);
    ust->addWidget(imgHata, 0, Qt::AlignTop);
    ust->addLayout(alanlar, 1);

    auto *lblHATA = new QLabel(QStringLiteral("Hata açıklaması"), this);
    lblHATA->setBuddy(memHATA);

    auto *alt = new QHBoxLayout;
    alt->addWidget(btnPOSTA);
    alt->addWidget(btnKAYDET);
    alt->addStretch();
    alt->addWidget(btnDEVAM);
    alt->addWidget(btnExit);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(16, 16, 16, 12);
    kok->setSpacing(8);
    kok->addLayout(ust);
    kok->addSpacing(4);
    kok->addWidget(lblHATA);
    kok->addWidget(memHATA, 1);
    kok->addSpacing(4);
    kok->addLayout(alt);

    resize(600, 440);
    btnDEVAM->setFocus();
}

void TfrmHata::hataAyarla(const QString &senderClassName, const QString &className, const QString &caption,
                          const QString &version, const QString &hata)
{
    fSenderClassName = senderClassName;
    fClassName = className;
    fCaption = caption;
    fVersion = version;
    fHata = hata;
}

void TfrmHata::showEvent(QShowEvent *event)
{
    // Fields are filled before the base show, so the window appears with them; the time shown is
    // that of this showing.
    FormShow();
    QDialog::showEvent(event);
    EkranOrtala(this);
}

void TfrmHata::FormShow()
{
    edtZAMAN->setText(Bicim::shortDateTime(Saat::simdi()));
    edtBASLIK->setText(fCaption);
    edtSINIF->setText(fClassName);
    edtGONDEREN->setText(fSenderClassName);
    edtVersiyon->setText(fVersion);
    // The memo holds LF line ends; raporOlustur turns them back into CR LF.
    memHATA->setPlainText(QString(fHata).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QStringList TfrmHata::raporOlustur() const
{
    THataRaporBilgisi b;
    b.firma = m_oturum.firma;
    b.cariKodu = m_oturum.cariKodu;
    b.cariIsim = m_oturum.cariIsim;
    b.versiyon = edtVersiyon->text();
    b.zaman = edtZAMAN->text();
    b.baslik = edtBASLIK->text();
    b.sinif = edtSINIF->text();
    b.gonderen = edtGONDEREN->text();
    // As the memo holds it; its lines end in CR LF like the text it was given.
    b.aciklama = memHATA->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return HataRaporu(b);
}

void TfrmHata::btnDEVAMClick()
{
    accept();
}

void TfrmHata::btnExitClick()
{
    // exec returns Cikis (2), which the caller reads as a request to quit.
    done(Cikis);
}

void TfrmHata::btnKAYDETClick()
{
    const QStringList rapor = raporOlustur();
    const QString onerilen = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(QStringLiteral("HataRaporu.html"));
    // An empty path means the user cancelled; the window stays.
    QString yol = TEtkilesim::aktif().dosyaKaydet(metin::HataRaporuKaydet, onerilen, QStringLiteral("*.html (*.html)"));
    if (yol.isEmpty())
        return;
    // A suffix is added only when there is none: "rapor" becomes "rapor.html", "rapor.txt" is
    // kept.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".html");
    QFile f(yol);
    const QByteArray veri = HataRaporuDosyaMetni(rapor);
    // A failed open, a short write or a failed flush all show the message and leave the window
    // open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(veri) != veri.size() || !f.flush()) {
        MesajGoster(metin::HataRaporuKaydedilemedi.arg(QDir::toNativeSeparators(yol)), 2);
        return;
    }
    f.close();
    accept();
}

void TfrmHata::btnPOSTAClick()
{
    // Returns at once while an earlier send is still running.
    if (m_gonderiliyor)
        return;
    if (postaGonder(raporOlustur())) {
        MesajGoster(metin::HataGonderildi, 0);
        accept();
    } else {
        // The window stays so that the report can still be saved.
        MesajGoster(metin::HataGonderilemedi, 2);
    }
}

bool TfrmHata::postaGonder(const QStringList &rapor)
{
    // Read at press time; without a provider a default-constructed setting is used.
    const THataPostaAyarlari ayar = m_postaAyarlari ? m_postaAyarlari() : THataPostaAyarlari{};
    TMailSend posta(ayar, m_oturum.firma + QStringLiteral(" - Velunor"));
    const QStringList alicilar = PostaAlicilari(ayar.alici);

    // The SMTP dialogue blocks; it runs on a worker while this window keeps painting. User input
    // waits until it is over.
    m_gonderiliyor = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool gonderildi = false;
    QEventLoop bekle;
    // The lambda captures locals by reference; they outlive the thread because it is joined before
    // this function returns.
    std::thread is([&] {
        gonderildi = posta.SendMesaj(alicilar, metin::HataKaydi, rapor);
        // The quit is posted to the loop's thread, so even a send that ends before exec starts
        // still ends the loop.
        QMetaObject::invokeMethod(&bekle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Painting and timers keep running; clicks and keys wait until the loop ends.
    bekle.exec(QEventLoop::ExcludeUserInputEvents);
    is.join();
    QApplication::restoreOverrideCursor();
    m_gonderiliyor = false;
    if (!gonderildi)
        qWarning("Hata raporu gönderilemedi: %s", qUtf8Printable(posta.hataMetni()));
    return gonderildi;
}

void TfrmHata::closeEvent(QCloseEvent *event)
{
    // The window cannot be closed while a mail is going out.
    if (m_gonderiliyor) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmHata::reject()
{
    if (!m_gonderiliyor)
        QDialog::reject();
}
