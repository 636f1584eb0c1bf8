// The embedded browser against a small HTTP server on 127.0.0.1: what reached the server, new
// windows refused, created on first use, and the payment page's address.
#include "TestSunucusu.h"
#include "common/KayitliEtkilesim.h"
#include "common/TTarayici.h"
#include "content/TWebSayfasi.h"
#include "finance/TSanalPosIslemSayfasi.h"
#include "session/Sifreleme.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QStandardPaths>
#include <QDirIterator>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Before the application object: the engine's sandbox off for this test program only (it runs as
// root here; the product never switches it off).
const bool motorHazir = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    return true;
}();

bool bekle(const std::function<bool()> &kosul, int ms = 20000) { return QTest::qWaitFor(kosul, ms); }

} // namespace

TEST(Tarayici, CreatedOnFirstUseNotBefore)
{
    ASSERT_TRUE(motorHazir);
    TTestSunucusu sunucu;
    TWebSayfasi sayfa("tabTeccat", QStringLiteral("Katalog"));
    sayfa.setAdres(sunucu.kok() + QStringLiteral("/katalog"));
    EXPECT_FALSE(sayfa.tarayici->olusturuldu());
    EXPECT_FALSE(TTarayici::motorBasladi()); // building pages starts no engine
    sayfa.resize(800, 600);
    sayfa.show();
    ASSERT_TRUE(sayfa.tarayici->olusturuldu());
    ASSERT_TRUE(bekle([&] { return sunucu.istekler.size() == 1; })) << sunucu.istekler.join(' ').toStdString();
    EXPECT_EQ(sunucu.istekler.first(), QStringLiteral("/katalog"));

    // Shown again: no second navigation; "Sayfayı Yenile" loads it again.
    sayfa.hide();
    sayfa.show();
    QTest::qWait(300);
    EXPECT_EQ(sunucu.istekler.size(), 1);
    sayfa.btnYenile->click();
    ASSERT_TRUE(bekle([&] { return sunucu.istekler.size() == 2; }));

    // The system browser is still a menu item away.
    TKayitliEtkilesim kayit;
    sayfa.tarayici->actSistemTarayicisi->trigger();
    EXPECT_EQ(kayit.adresler(), QStringList{sunucu.kok() + QStringLiteral("/katalog")});
}

TEST(Tarayici, NewWindowsAreCancelled)
{
    TTestSunucusu sunucu;
    sunucu.sayfalar.insert(QStringLiteral("/ac"),
                           "<html><body><script>window.open('/yeni?x=1', '_blank');</script>ana</body></html>");
    TTarayici t;
    t.resize(600, 400);
    t.show();
    QSignalSpy engellenen(&t, &TTarayici::yeniPencereEngellendi);
    QSignalSpy yuklenen(&t, &TTarayici::yuklendi);
    t.ac(QUrl(sunucu.kok() + QStringLiteral("/ac")));
    ASSERT_TRUE(bekle([&] { return engellenen.count() == 1; }));
    EXPECT_EQ(engellenen.first().first().toUrl().path(), QStringLiteral("/yeni"));
    ASSERT_TRUE(bekle([&] { return yuklenen.count() >= 1; }));
    QTest::qWait(300);
    // The window's page was never asked for, and the browser stayed where it was.
    EXPECT_EQ(sunucu.istekler, QStringList{QStringLiteral("/ac")});
    EXPECT_EQ(t.adres().path(), QStringLiteral("/ac"));
}

namespace {

const QString PosAnahtari = QStringLiteral("A1B2C3D4E5F6G7H8J9K");

// Settings with the virtual POS on, its page on the test server and the POS key enciphered.
std::unique_ptr<TProperties> odemeAyarlari(const QTemporaryDir &dir, const TTestSunucusu &sunucu)
{
    const QString ini = dir.filePath("Ayarlar.ini");
    const QString programAnahtari = QStringLiteral("test-program-anahtari");
    QFile k(ayaranahtari::programAnahtariDosyasi(ini));
    EXPECT_TRUE(k.open(QIODevice::WriteOnly));
    k.write(programAnahtari.toUtf8());
    k.close();
    QFile f(ini);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Connect]\nPosKey=" + sifrele(PosAnahtari, programAnahtari).toLatin1() + "\n");
    f.close();
    auto ayarlar = std::make_unique<TProperties>(ini);
    ayarlar->SanalPos = true;
    ayarlar->SanalPosUrl = sunucu.kok() + QStringLiteral("/odeme");
    ayarlar->CompanyWeb = sunucu.kok();
    return ayarlar;
}

// Files under a folder written since `beri` whose bytes hold the text.
QStringList tutanDosyalar(const QString &klasor, const QByteArray &metin, const QDateTime &beri)
{
    QStringList l;
    QDirIterator it(klasor, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (QFileInfo(f).lastModified() >= beri && f.open(QIODevice::ReadOnly) && f.readAll().contains(metin))
            l << f.fileName();
    }
    return l;
}

} // namespace

TEST(Tarayici, PaymentPageGetsEncodedUserAndKey)
{
    TTestSunucusu sunucu;
    QTemporaryDir dir;
    const QString posAnahtari = PosAnahtari;
    const std::unique_ptr<TProperties> ayarlarSahibi = odemeAyarlari(dir, sunucu);
    TProperties &ayarlar = *ayarlarSahibi;

    // A dealer: his customer code in both; a representative: the customer and his own code.
    // Codes with '&', '=', '+' and spaces must arrive as they are, not as more parameters.
    struct
    {
        const char *cari;
        const char *plasiyer;
        bool temsilci;
        const char *kullId;
    } durumlar[] = {{"120.01 A&B", "", false, "120.01 A&B"}, {"M+01=2", "P 07", true, "P 07"}};
    for (const auto &d : durumlar) {
        TProgramUser k;
        k.CariKodu = QString::fromUtf8(d.cari);
        k.PlasiyerKodu = QString::fromUtf8(d.plasiyer);
        k.Plasiyermi = d.temsilci ? QStringLiteral("E") : QStringLiteral("H");
        TSanalPosIslemSayfasi sayfa;
        sayfa.kur(ayarlar, k);
        sunucu.istekler.clear();
        sayfa.resize(800, 600);
        sayfa.show(); // every showing loads the page
        ASSERT_TRUE(bekle([&] { return !sunucu.istekler.isEmpty(); })) << d.cari;
        const QUrlQuery q = sunucu.sonSorgu(QStringLiteral("/odeme"));
        EXPECT_EQ(q.queryItems(QUrl::FullyDecoded).size(), 3) << sunucu.istekler.join(' ').toStdString();
        EXPECT_EQ(q.queryItemValue(QStringLiteral("uid"), QUrl::FullyDecoded), k.CariKodu);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("mkey"), QUrl::FullyDecoded), posAnahtari);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("KullID"), QUrl::FullyDecoded), QString::fromUtf8(d.kullId));
        EXPECT_FALSE(sayfa.lblDurum->isVisible());
        EXPECT_FALSE(sayfa.tarayici->actSistemTarayicisi->isVisible());
        sayfa.btnSayfayiYenile->click();
        ASSERT_TRUE(bekle([&] { return sunucu.istekler.size() == 2; }));
    }

    // Virtual POS off: the maker's fixed information page, without any key.
    ayarlar.SanalPos = false;
    TProgramUser bayi;
    bayi.CariKodu = QStringLiteral("120.01");
    TSanalPosIslemSayfasi sayfa;
    sayfa.kur(ayarlar, bayi);
    sunucu.istekler.clear();
    sayfa.show();
    ASSERT_TRUE(bekle([&] { return !sunucu.istekler.isEmpty(); }));
    EXPECT_EQ(sunucu.istekler.first(), QStringLiteral("/POS/pos1.html"));
}

// The payment page is loaded when its tab is shown, not when the main window comes back from the
// task bar (typed card data would be lost), and nothing of its address reaches the disk.
TEST(Tarayici, PaymentPageKeepsItsStateAndNothingOnDisk)
{
    const QDateTime baslangic = QDateTime::currentDateTime().addSecs(-1);
    TTestSunucusu sunucu;
    sunucu.onbellekli = true;
    QTemporaryDir dir;
    const std::unique_ptr<TProperties> ayarlar = odemeAyarlari(dir, sunucu);
    TProgramUser bayi;
    bayi.CariKodu = QStringLiteral("120.01");
    bayi.Plasiyermi = QStringLiteral("H");

    QTabWidget ana;
    ana.addTab(new QWidget, QStringLiteral("Duyuru"));
    auto *sayfa = new TSanalPosIslemSayfasi;
    sayfa->kur(*ayarlar, bayi);
    ana.addTab(sayfa, QStringLiteral("Sanal Pos İşlem"));
    ana.resize(800, 600);
    ana.show();
    QSignalSpy yuklenen(sayfa->tarayici, &TTarayici::yuklendi);
    ana.setCurrentWidget(sayfa);
    ASSERT_TRUE(bekle([&] { return sunucu.istekler.size() == 1 && yuklenen.count() >= 1; }));

    ana.setWindowState(Qt::WindowMinimized);
    QTest::qWait(100);
    ana.setWindowState(Qt::WindowNoState);
    QTest::qWait(500);
    EXPECT_EQ(sunucu.istekler.size(), 1);

    ana.setCurrentIndex(0);
    ana.setCurrentWidget(sayfa);
    ASSERT_TRUE(bekle([&] { return sunucu.istekler.size() == 2; }));
    QTest::qWait(1500);
    const QString veri = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    for (const QString &klasor : {TTarayici::onbellekKlasoru(), veri})
        EXPECT_EQ(tutanDosyalar(klasor, PosAnahtari.toUtf8(), baslangic), QStringList()) << klasor.toStdString();
}
