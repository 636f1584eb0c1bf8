// The web engine ends the whole process when root starts it with its sandbox on: the browser
// refuses to start it then and says why, and the program keeps running.
#include "TestSunucusu.h"
#include "common/TTarayici.h"
#include "finance/TSanalPosIslemSayfasi.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each row hands motorEngeli a root flag, the sandbox variable, the engine flags and the command
// line. A non-empty result counts as a refusal. A refusal is expected only for the rows that are
// root with the sandbox still on. A set but empty variable keeps the sandbox on, like no variable
// at all. A flag counts only as the exact word --no-sandbox, so --no-sandbox-x does not.
TEST(TarayiciYonetici, RootWithTheSandboxOnIsTheOnlyRefusal)
{
    const struct
    {
        const char *ad;
        bool yonetici;
        QByteArray sandboxKapali, bayraklar;
        QStringList argumanlar;
        bool engel;
    } durumlar[] = {
        {"ordinary user", false, {}, {}, {}, false},
        {"root, sandbox on", true, {}, {}, {}, true},
        {"root, variable set but empty", true, QByteArray(""), {}, {}, true},
        {"root, sandbox off by variable", true, "1", {}, {}, false},
        {"root, --no-sandbox among the engine flags", true, {}, "--disable-gpu --no-sandbox", {}, false},
        {"root, a flag that only looks alike", true, {}, "--no-sandbox-x", {}, true},
        {"root, --no-sandbox on the command line", true, {}, {}, {"velunor", "--no-sandbox"}, false},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(!TTarayici::motorEngeli(d.yonetici, d.sandboxKapali, d.bayraklar, d.argumanlar).isEmpty(), d.engel)
            << d.ad;
}

TEST(TarayiciYonetici, PaymentPageAsRootSaysWhyAndStartsNoEngine)
{
    // This process as root with the sandbox on, whatever the test environment says.
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Both variables are saved before they change so that Geri can put them back. A null
    // QByteArray from qgetenv marks a variable that was absent, so Geri unsets it again rather
    // than setting it empty.
    const QByteArray bayraklar = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The engine flags are left non-empty, but with no --no-sandbox among them, so this stays the
    // refusal case.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // yoneticiMi is a replaceable function pointer. Swapping it makes the check report root
    // without the test running as root.
    const auto eski = TTarayici::yoneticiMi;
    TTarayici::yoneticiMi = [] { return true; };
    // The destructor restores both variables and the old yoneticiMi however the test ends,
    // including after a failed EXPECT, so later tests see the original environment.
    struct Geri
    {
        QByteArray s, b;
        bool (*y)();
        ~Geri()
        {
            for (const auto &[ad, deger] : {std::pair{"QTWEBENGINE_DISABLE_SANDBOX", s}, {"QTWEBENGINE_CHROMIUM_FLAGS", b}})
                deger.isNull() ? qunsetenv(ad) : qputenv(ad, deger);
            TTarayici::yoneticiMi = y;
        }
    } geri{sandbox, bayraklar, eski};

    TTestSunucusu sunucu;
    QTemporaryDir dir;
    TProperties ayarlar(dir.filePath("Ayarlar.ini"));
    ayarlar.SanalPos = false;
    ayarlar.CompanyWeb = sunucu.kok();
    TProgramUser bayi;
    bayi.CariKodu = QStringLiteral("120.01.001");
    TSanalPosIslemSayfasi sayfa;
    sayfa.kur(ayarlar, bayi);
    sayfa.resize(800, 600);
    sayfa.show();
    // Reloading is what would start the engine and request CompanyWeb. qWait lets queued events
    // run, so any such request would have reached the server.
    sayfa.btnSayfayiYenile->click();
    QTest::qWait(200);

    EXPECT_FALSE(sayfa.tarayici->olusturuldu());
    EXPECT_TRUE(sayfa.tarayici->lblEngel->isVisible());
    EXPECT_TRUE(sayfa.tarayici->lblEngel->text().contains(QStringLiteral("root")));
    // An empty request list on the local server shows that no page load was even attempted.
    EXPECT_TRUE(sunucu.istekler.isEmpty());
}
