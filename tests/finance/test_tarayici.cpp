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

TEST(Tarayici, PaymentPageGetsEncodedUserAndKey)
{
    TTestSunucusu sunucu;
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ayarlar.ini");
    const QString programAnahtari = QStringLiteral("test-program-anahtari");
    const QString posAnahtari = QStringLiteral("A1B2C3D4E5F6G7H8J9K");
    {
        QFile k(ayaranahtari::programAnahtariDosyasi(ini));
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        k.write(programAnahtari.toUtf8());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Connect]\nPosKey=" + sifrele(posAnahtari, programAnahtari).toLatin1() + "\n");
    }
    TProperties ayarlar(ini);
    ayarlar.SanalPos = true;
    ayarlar.SanalPosUrl = sunucu.kok() + QStringLiteral("/odeme");
    ayarlar.CompanyWeb = sunucu.kok();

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
