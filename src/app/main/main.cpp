// The program block: single instance, the long-lived windows, the company database, the loop.
#include "app/Baslangic.h"
#include "app/CheckPrevious.h"
#include "app/TFormArkaplan.h"
#include "app/TfrmListeMain.h"
#include "app/TfrmPreloader.h"
#include "app/TfrmTransfer.h"
#include "app/TfrmUser.h"
#include "app/metinler.h"
#include "common/HataYonetimi.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "server/Connection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int EkranGoruntusuBekleme = 1500;

} // namespace

int main(int argc, char **argv)
{
    TUygulama app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationVersion(QStringLiteral(VELUNOR_VERSION_STRING));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    const Baslangic::TSecenekler secenek = Baslangic::secenekleriOku(QCoreApplication::arguments());
    if (!secenek.hata.isEmpty()) {
        std::fprintf(stderr, "%s\n", secenek.hata.toLocal8Bit().constData());
        return 2;
    }
    const bool ekranModu = !secenek.ekranGoruntusu.isEmpty();

    CheckPrevious tekKopya;
    try {
        if (tekKopya.kontrol(1)) {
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

    // The company database lives longer than the windows.
    std::unique_ptr<TConnection> baglanti;

    TfrmListeMain frmListeMain;
    TfrmPreloader frmPreloader;
    TfrmUser frmUser;
    TFormArkaplan formArkaplan;
    tekKopya.setAnaPencere(&frmListeMain);

    const bool ilkBaslangic = !QFileInfo::exists(secenek.sirketDosyasi);
    if (ilkBaslangic) {
        TfrmPreloader::adimGoster(QStringLiteral("Demo şirket hazırlanıyor..."));
        TfrmPreloader::goster();
    }
    try {
        baglanti = Baslangic::sirketVeritabaniniAc(
            secenek.sirketDosyasi, secenek.demoBoyutu, [](int yuzde, const QString &adim) {
                TfrmPreloader::adimGoster(adim + QStringLiteral(" %") + QString::number(yuzde));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    } catch (const std::exception &e) {
        TfrmPreloader::gizle();
        if (ekranModu)
            Baslangic::ekranGoruntusuZamanla(secenek.ekranGoruntusu, EkranGoruntusuBekleme, 2);
        MesajGoster(QString::fromUtf8(e.what()), 2);
        return 2;
    }
    TfrmPreloader::adimGoster(QString());
    TfrmPreloader::gizle();

    frmListeMain.sirketBilgisiGoster(secenek.sirketDosyasi, Baslangic::stokSayisi(*baglanti));
    EkranOrtala(&frmListeMain);
    frmListeMain.show();

    if (secenek.bekleGoster)
        QTimer::singleShot(0, &frmPreloader, [] { TfrmPreloader::goster(); });
    if (secenek.portKontrolGoster) {
        QTimer::singleShot(0, &frmListeMain, [&frmListeMain] {
            TfrmTransfer frm(QStringLiteral("127.0.0.1"), TfrmTransfer::ZeqPortu, 1433, &frmListeMain);
            frm.exec();
        });
    }
    if (ekranModu)
        Baslangic::ekranGoruntusuZamanla(secenek.ekranGoruntusu, EkranGoruntusuBekleme, 0);

    return QApplication::exec();
}
