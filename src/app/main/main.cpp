// The program block: single instance, the long-lived windows, the company database, the loop.
#include "app/ErpBasim.h"
#include "app/Baslangic.h"
#include "app/BaslangicOlcumu.h"
#include "app/CheckPrevious.h"
#include "app/DemoGiris.h"
#include "app/QtCevirisi.h"
#include "app/SifreKasasi.h"
#include "app/TMusteriSecimi.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "app/TFormArkaplan.h"
#include "app/TfrmListeMain.h"
#include "app/TfrmPreloader.h"
#include "app/TfrmTransfer.h"
#include "app/TfrmUser.h"
#include "app/metinler.h"
#include "common/HataYonetimi.h"
#include "common/THataIsleyici.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "server/Connection.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Delay in milliseconds passed to every screenshot scheduling below.
constexpr int EkranGoruntusuBekleme = 1500;

} // namespace

int main(int argc, char **argv)
{
    TUygulama app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationVersion(QStringLiteral(VELUNOR_VERSION_STRING));
    // QLocale's number and date formatting follows Turkish rules everywhere that relies on the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's own texts in the user's language, Turkish when Qt has none for it.
    const auto qtCevirisi = QtCevirisi::kur();

    QStringList argumanlar = QCoreApplication::arguments();
    const auto demoGiris = DemoGiris::ayikla(argumanlar); // screenshot aid, hidden
    Baslangic::TSecenekler secenek = Baslangic::secenekleriOku(argumanlar);
    // A demo login error replaces any option error, so either one ends the run on stderr with exit
    // code 2 before any window exists.
    if (demoGiris && !demoGiris->hata.isEmpty())
        secenek.hata = demoGiris->hata;
    if (!secenek.hata.isEmpty()) {
        std::fprintf(stderr, "%s\n", secenek.hata.toLocal8Bit().constData());
        return 2;
    }
    // Screenshot mode is on whenever a screenshot target is given.
    const bool ekranModu = !secenek.ekranGoruntusu.isEmpty();
    if (secenek.baslangicOlcumu)
        BaslangicOlcumu::ac();

    CheckPrevious tekKopya;
    try {
        // kontrol returns true when another copy is already running. In screenshot mode the
        // message is still shown, so the shot captures it.
        if (tekKopya.kontrol(1)) {
            // Handed over: the running copy comes to the front and says it runs; a message of ours
            // would only wait behind it.
            if (tekKopya.devredildi() && !ekranModu)
                return 0;
            if (ekranModu)
                Baslangic::ekranGoruntusuZamanla(secenek.ekranGoruntusu, EkranGoruntusuBekleme, 0);
            MesajGoster(metin::ProgramZatenCalisiyor, 2);
            return 0;
        }
    } catch (const std::exception &e) {
        if (ekranModu)
            Baslangic::ekranGoruntusuZamanla(secenek.ekranGoruntusu, EkranGoruntusuBekleme, 1);
        MesajGoster(QString::fromUtf8(e.what()), 2);
        return 1;
    }

    // The settings and the session user live until main returns; the lambdas below capture them by
    // reference.
    TProperties ayarlar;
    TProgramUser kullanici;
    if (demoGiris) {
        const QString neden = DemoGiris::engel(ayarlar);
        if (!neden.isEmpty()) {
            std::fprintf(stderr, "%s\n", neden.toLocal8Bit().constData());
            return 2;
        }
    }

    // The long-lived windows are local objects of main. References to them in connections and
    // lambdas stay valid because the event loop runs inside this block.
    TfrmListeMain frmListeMain(ayarlar, kullanici, TfrmListeMain::Sayfalar::GiristenSonra);
    TDataListeModul dataListeModul(ayarlar, kullanici);
    TfrmPreloader frmPreloader;
    TfrmUser frmUser;
    TFormArkaplan formArkaplan;
    // Gives the single-instance guard the window to bring to the front.
    tekKopya.setAnaPencere(&frmListeMain);
    // Another start was turned away: this copy, now in front, says why nothing else opened.
    QObject::connect(&tekKopya, &CheckPrevious::oneGetirIstendi, &frmListeMain, [] {
        // The zero timer moves the message out of the signal handler. The static flag makes a
        // request that arrives while the box is open return at once; it is cleared once the
        // message returns.
        QTimer::singleShot(0, [] {
            static bool gosteriliyor = false; // one message however often it is started
            if (gosteriliyor)
                return;
            gosteriliyor = true;
            MesajGoster(metin::ProgramZatenCalisiyor, 2);
            gosteriliyor = false;
        });
    });

    // Application-wide error handler (waiting window first, lost links re-tested, the rest logged
    // and shown); removed again when this block ends.
    THataIsleyici hataIsleyici(
        &frmListeMain,
        {.bekleyeniKapat = &TfrmPreloader::gizle,
         .baglantiKontrol = [&] { return dataListeModul.BaglantiKontrol(); },
         .oturum = [&] { return THataOturumBilgisi{ayarlar.Company, kullanici.CariKodu, kullanici.Cariisim}; },
         .postaAyarlari = [&] { return HataPostaAyarlariOku(ayarlar.iniDosyasi(), ayarlar.EmailPass()); },
         .bitir = {}});
    hataIsleyici.kur();

    if (!ayarlar.sunucuTanimli()) {
        // No server in the settings: the embedded demo company, made on the first start.
        const bool ilkBaslangic = !QFileInfo::exists(secenek.sirketDosyasi);
        if (ilkBaslangic) {
            TfrmPreloader::adimGoster(QStringLiteral("Demo şirket hazırlanıyor..."));
            TfrmPreloader::goster();
        }
        try {
            auto baglanti = Baslangic::sirketVeritabaniniAc(
                secenek.sirketDosyasi, secenek.demoBoyutu, [](int yuzde, const QString &adim) {
                    // Builds the step text from the progress, e.g. 40 and "Stoklar" give "Stoklar
                    // %40". processEvents without user input lets the box repaint during the
                    // preparation.
                    TfrmPreloader::adimGoster(adim + QStringLiteral(" %") + QString::number(yuzde));
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                });
            frmListeMain.sirketBilgisiGoster(secenek.sirketDosyasi, Baslangic::stokSayisi(*baglanti));
        } catch (const std::exception &e) {
            // The waiting window is hidden first, so the error message is not left behind it.
            TfrmPreloader::gizle();
            if (ekranModu)
                Baslangic::ekranGoruntusuZamanla(secenek.ekranGoruntusu, EkranGoruntusuBekleme, 2);
            MesajGoster(QString::fromUtf8(e.what()), 2);
            return 2;
        }
        // Clearing the step line returns the box to its normal size for later uses.
        TfrmPreloader::adimGoster(QString());
        TfrmPreloader::gizle();
        dataListeModul.setGomuluSirket(secenek.sirketDosyasi, &CompanyDb::prepareEmbedded);
        // The embedded company carries its own ERP; with a server the platform's binding does.
        TErpOturumu::setUretici([&dataListeModul] {
            auto erp = std::make_unique<TGomuluErp>(dataListeModul.dbSirket());
            erp->setBasici(&erpBelgesiniBas);
            return erp;
        });
    }

    TSifreKasasi kasa;
    TMusteriSecimi secim(dataListeModul, kullanici);
    // The selection object, the background form and the password safe are all locals of main, so
    // they outlive the main window's use of them.
    frmListeMain.kur(dataListeModul, secim, &formArkaplan, &kasa);
    if (demoGiris)
        DemoGiris::kur(*demoGiris, ayarlar);
    QObject::connect(&TBildirim::ornek(), &TBildirim::musteriDegisti, &frmListeMain,
                     [&] { frmListeMain.musteriGoster(kullanici); });
    QObject::connect(frmListeMain.ackCariSecim, &QAction::triggered, [&] { secim.ackCariSecim(); });
    QObject::connect(frmListeMain.ackMusteriSepetSecim, &QAction::triggered, [&] { secim.ackMusteriSepetSecim(); });
    QObject::connect(frmListeMain.ackSepetSecim, &QAction::triggered, [&] { secim.ackSepetSecim(); });
    QObject::connect(frmListeMain.ackTumSepetSecim, &QAction::triggered, [&] { secim.ackTumSepetSecim(); });
    // Queued, so quit takes effect after the emitting code has returned, and exec then ends
    // normally.
    QObject::connect(&dataListeModul, &TDataListeModul::uygulamaBitmeli, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    EkranOrtala(&frmListeMain);
    frmListeMain.show();
    // The port-check and waiting-window options show only that window, without the login.
    if (!secenek.portKontrolGoster && !secenek.bekleGoster) {
        // The login and the rest of the start-up run once the main window is on screen.
        QTimer::singleShot(0, &frmListeMain, [&] {
            // If FormShow returns false, the loop ends with exit code 0.
            if (!frmListeMain.FormShow())
                QCoreApplication::exit(0);
            else
                BaslangicOlcumu::anaPencereHazir(&frmListeMain);
        });
    }

    if (secenek.bekleGoster)
        QTimer::singleShot(0, &frmPreloader, [] { TfrmPreloader::goster(); });
    if (secenek.portKontrolGoster) {
        QTimer::singleShot(0, &frmListeMain, [&frmListeMain] {
            // Checks the local host on the default ports as a modal dialog that lives only inside
            // this lambda.
            TfrmTransfer frm(QStringLiteral("127.0.0.1"), TfrmTransfer::ZeqPortu, 1433, &frmListeMain);
            frm.exec();
        });
    }
    if (ekranModu)
        Baslangic::ekranGoruntusuZamanla(secenek.ekranGoruntusu, EkranGoruntusuBekleme, 0);

    const int sonuc = QApplication::exec();
    // The data module is closed after the loop ends and before main's locals are destroyed, the
    // error handler among them.
    dataListeModul.kapat();
    return sonuc;
}
