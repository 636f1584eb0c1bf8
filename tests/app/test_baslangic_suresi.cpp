// What the program's start-up leaves for later (the web engine's libraries, the pages behind the
// search page) and the timing aid the start-up bench reads.
#include "AnaPencereOrtami.h"
#include "DemoSirket.h"
#include "SurecYardimcisi.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "basket/TSepetSayfasi.h"
#include "app/SifreKasasi.h"
#include "app/TfrmGirisEkrani.h"
#include "app/TfrmPreloader.h"
#include "catalogue/TAramaSayfasi.h"
#include "session/MusteriYukle.h"

#include <QAction>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString program() { return surec::programYolu(QStringLiteral("src/app"), QStringLiteral("velunor")); }

// Every shared library the program needs at start, as the dynamic loader resolves them.
TEST(ProgramBaslangici, NeedsNoWebEngineLibraryToStart)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program()});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString kutuphaneler = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(kutuphaneler.contains(QStringLiteral("libQt6Widgets"))) << kutuphaneler.toStdString();
    EXPECT_FALSE(kutuphaneler.contains(QStringLiteral("WebEngine"))) << kutuphaneler.toStdString();
    EXPECT_FALSE(kutuphaneler.contains(QStringLiteral("libQt6Quick"))) << kutuphaneler.toStdString();
}

// The real program with the demo login: the three moments, in order, then the program ends by
// itself with 0. Without the switch nothing is written.
TEST(ProgramBaslangici, TimingAidWritesTheMomentsInOrderAndEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sirket = dir.filePath(QStringLiteral("sirket.db"));
    ASSERT_TRUE(demoSirketKopyala(sirket));
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char *ad : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        e.insert(QString::fromLatin1(ad), dir.filePath(QString::fromLatin1(ad)));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess p;
    p.setProcessEnvironment(e);
    p.start(program(), {QStringLiteral("--company"), sirket, QStringLiteral("--demo-login"),
                        QStringLiteral("120.01.001:1234"), QStringLiteral("--startup-timing")});
    ASSERT_TRUE(p.waitForFinished(60000)) << "the program did not end by itself";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    QStringList anlar;
    QList<qint64> zamanlar;
    for (const QByteArray &satir : p.readAllStandardError().split('\n')) {
        const QList<QByteArray> alan = satir.trimmed().split(' ');
        if (alan.size() == 3 && alan[0] == "velunor-an") {
            anlar << QString::fromLatin1(alan[1]);
            zamanlar << alan[2].toLongLong();
        }
    }
    ASSERT_EQ(anlar, (QStringList{"giris-penceresi", "giris-kabul", "ana-pencere"}));
    EXPECT_TRUE(std::is_sorted(zamanlar.begin(), zamanlar.end()));
    // Wall-clock microseconds, comparable with the starting process's own clock.
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch() * 1000;
    EXPECT_LE(zamanlar.last(), simdi);
    EXPECT_GT(zamanlar.first(), simdi - 120LL * 1000 * 1000);
}

class GecKurulanSayfalar : public TAnaPencereOrtami
{
protected:
    void gecPencere()
    {
        frm = std::make_unique<TfrmListeMain>(*ayarlar, kullanici, TfrmListeMain::Sayfalar::GiristenSonra);
        frm->kur(*dm, *secim, &arkaplan);
    }

    static QStringList sayfaAdlari(const TfrmListeMain &f)
    {
        QStringList l;
        for (int i = 0; i < f.pgcWorkArea->count(); ++i)
            l << f.pgcWorkArea->widget(i)->objectName();
        return l;
    }
};

// The pages the program builds after the login are the same pages, in the same order, with the
// column widths the user left and their toolbar buttons.
TEST_F(GecKurulanSayfalar, BuiltAtLoginWithTheirStoredLayoutAndButtons)
{
    pencere(); // every page with the window, as before
    const QStringList hepsi = sayfaAdlari(*frm);
    ASSERT_EQ(hepsi.size(), 12);
    frm->tabPlasiyer->grdPrimView->setColumnWidth(4, 311);
    frm->ProgramClose();
    frm.reset();

    gecPencere();
    EXPECT_EQ(sayfaAdlari(*frm), QStringList{hepsi.first()});
    EXPECT_EQ(frm->tabSepet, nullptr);
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabArama);
    ASSERT_TRUE(baslat({"120.01.001", 1}));
    EXPECT_EQ(sayfaAdlari(*frm), hepsi);
    EXPECT_EQ(frm->tabPlasiyer->grdPrimView->columnWidth(4), 311);
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabArama);
    frm->btnSepet->trigger();
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabSepet);
    EXPECT_TRUE(frm->btnSepet->isChecked());
    EXPECT_FALSE(frm->btnArama->isChecked());
    frm->sayfalariKur(); // once only
    EXPECT_EQ(frm->pgcWorkArea->count(), 12);
}

// While the login window waits for the user the pages get built, once it is on screen; the
// login then finds them there.
TEST_F(GecKurulanSayfalar, BuiltWhileTheLoginWindowWaitsOnScreen)
{
    gecPencere();
    frm->show();
    TSifreKasasi kasa;
    bool gosterilinceYoktu = false, beklerkenKuruldu = false;
    QPointer<QWidget> ilkSepet;
    frm->girisCalistir = [&] {
        TfrmGirisEkrani g(*ayarlar, *dm, kullanici, kasa, frm.get());
        g.show();
        gosterilinceYoktu = frm->tabSepet == nullptr;
        beklerkenKuruldu = QTest::qWaitFor([&] { return frm->tabSepet != nullptr; }, 5000);
        ilkSepet = frm->tabSepet;
        g.hide();
        kullanici.KullaniciKodu = QStringLiteral("120.01.001");
        kullanici.TerninalNo = 1;
        const int sonuc = dm->KullaniciGirisTest(kullanici.KullaniciKodu, QStringLiteral("1234"), false, 1);
        if (sonuc == 0)
            MusteriYukle(dm->dbSirket(), kullanici, kullanici.KullaniciKodu, 1);
        return TGirisSonucu{sonuc == 0, false};
    };
    ASSERT_TRUE(frm->FormShow());
    EXPECT_TRUE(gosterilinceYoktu);
    EXPECT_TRUE(beklerkenKuruldu);
    EXPECT_EQ(frm->tabSepet, ilkSepet.data()); // not built a second time
    EXPECT_EQ(frm->pgcWorkArea->count(), 12);
}

// A login already submitted and being checked (the waiting window up, letting events through) is
// not held up by the pages; the start-up after the login builds them.
TEST_F(GecKurulanSayfalar, NotBuiltWhileASubmittedLoginIsChecked)
{
    gecPencere();
    frm->show();
    TSifreKasasi kasa;
    TfrmPreloader bekle;
    bool kontrolSirasindaYoktu = false;
    frm->girisCalistir = [&] {
        TfrmGirisEkrani g(*ayarlar, *dm, kullanici, kasa, frm.get());
        TfrmPreloader::goster();
        g.show();
        QTest::qWait(300);
        kontrolSirasindaYoktu = frm->tabSepet == nullptr;
        TfrmPreloader::gizle();
        g.hide();
        kullanici.KullaniciKodu = QStringLiteral("120.01.001");
        kullanici.TerninalNo = 1;
        const int sonuc = dm->KullaniciGirisTest(kullanici.KullaniciKodu, QStringLiteral("1234"), false, 1);
        if (sonuc == 0)
            MusteriYukle(dm->dbSirket(), kullanici, kullanici.KullaniciKodu, 1);
        return TGirisSonucu{sonuc == 0, false};
    };
    ASSERT_TRUE(frm->FormShow());
    EXPECT_TRUE(kontrolSirasindaYoktu);
    EXPECT_EQ(frm->pgcWorkArea->count(), 12);
}

// A refused login closes a window whose pages were never built: what the user stored for them
// stays.
TEST_F(GecKurulanSayfalar, RefusedLoginKeepsTheLayoutOfPagesNeverBuilt)
{
    pencere();
    frm->tabPlasiyer->grdPrimView->setColumnWidth(4, 311);
    frm->ProgramClose();
    frm.reset();

    gecPencere();
    frm->girisCalistir = [] { return TGirisSonucu{}; };
    EXPECT_FALSE(frm->FormShow());
    frm.reset();

    pencere();
    EXPECT_EQ(frm->tabPlasiyer->grdPrimView->columnWidth(4), 311);
}

} // namespace
