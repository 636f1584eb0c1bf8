// Settings object: connection values from Ayarlar.ini, installation settings, defaults.
#include "session/Sifreleme.h"
#include "session/TProperties.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace k = ayaranahtari;

// The program key that SetUp writes in the clear. sifreliYaz enciphers under it unless told
// otherwise, so values written that way decipher for TProperties.
const QString kAnahtar = QStringLiteral("test-program-anahtari");

// Each test gets a fresh temporary folder whose Ayarlar.ini already holds the program key.
// etkilesim collects the messages the settings object shows, so tests can require that there are
// none.
class PropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        // The key goes in first, so every value a test later enciphers with the default key can be
        // read back.
        duzYaz(k::Baglanti, k::ProgramKey, kAnahtar);
    }

    void duzYaz(const QString &bolum, const QString &anahtar, const QString &deger)
    {
        // IniYaz reports failure through its result. ASSERT stops the helper, and the test's later
        // expectations then show the missing value.
        ASSERT_TRUE(IniYaz(ini, bolum, anahtar, deger));
    }
    // Passing a programKey other than the file's key produces a value that is configured but
    // cannot be deciphered, as the failure tests below need.
    void sifreliYaz(const QString &anahtar, const QString &deger, const QString &programKey = kAnahtar)
    {
        duzYaz(k::Baglanti, anahtar, sifrele(deger, programKey));
    }

    QTemporaryDir klasor;
    // It is built from klasor, so klasor must stay declared above it. Members are initialised in
    // declaration order.
    QString ini = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    TKayitliEtkilesim etkilesim;
};

TEST_F(PropertiesTest, DefaultsOfTheObject)
{
    // Yok.ini is never created, so every value here comes from the object's defaults.
    const TProperties p(klasor.filePath(QStringLiteral("Yok.ini")));
    EXPECT_EQ(p.CompanyBr, QStringLiteral(VELUNOR_COMPANY_KEY));
    EXPECT_EQ(p.CompanyBr, QStringLiteral("Pirendo"));
    EXPECT_FALSE(p.GirisResmi);
    EXPECT_FALSE(p.LocalConnection());
    EXPECT_FALSE(p.ZEQHost);
    EXPECT_EQ(p.EuroID, 2);
    EXPECT_EQ(p.DolarID, 1);
    EXPECT_EQ(p.StokDurum, 1);
    EXPECT_EQ(p.StokDurumCaption, QStringLiteral("STOK DURUMU"));
    EXPECT_EQ(p.MesajBaslik, QStringLiteral("PIRENDO"));
    // Windows colour values keep blue in the high byte.
    EXPECT_EQ(p.P_FormColor, QColor(0xF4, 0xF1, 0xEA));
    EXPECT_EQ(p.P_TopBarColorStart, QColor(0x6A, 0x35, 0x00));
    EXPECT_EQ(p.P_GridNextColor, QColor(0xFF, 0xFF, 0xB7));
    EXPECT_EQ(p.P_GridActiveTextColor, QColor(Qt::white));
    EXPECT_EQ(p.P_Skin, QStringLiteral("Caramel"));

    // No file: the embedded demo company, which needs none of the installation values.
    EXPECT_FALSE(p.sunucuTanimli());
    EXPECT_EQ(p.HostName(), QString());
    // With no Port key the default is used; PortValues shows that this is 2500.
    EXPECT_EQ(p.Port(), TProperties::VarsayilanPort);
    EXPECT_EQ(p.GirisSekli(), 1);
    EXPECT_EQ(p.TerminalNo(), 1);
    EXPECT_EQ(p.TerminalKullaniciKodu(), QString());
    // There is no server configured, so no connection settings are produced, whatever application
    // name is passed.
    EXPECT_EQ(p.baglantiAyarlari(QStringLiteral("B001.t1.v1.0.0.1")), std::nullopt);
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
}

// HostLocal replaces Host only while the local flag is set, and ServisHost follows the same choice
// as HostName.
TEST_F(PropertiesTest, LocalConnectionChoosesTheHostAndBothGettersAgree)
{
    sifreliYaz(k::Host, QStringLiteral("sql.firma.com.tr"));
    sifreliYaz(k::HostLocal, QStringLiteral("10.0.0.5"));
    TProperties p(ini);
    EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
    EXPECT_EQ(p.ServisHost(), QStringLiteral("sql.firma.com.tr"));
    p.setLocalConnection(true);
    EXPECT_TRUE(p.LocalConnection());
    EXPECT_EQ(p.HostName(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p.ServisHost(), QStringLiteral("10.0.0.5"));
    p.setLocalConnection(false);
    EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
}

// The object exists before the values are written and still sees each change. Host and port are
// read from the file on every call, not kept from construction.
TEST_F(PropertiesTest, HostAndPortAreReadOnEveryCall)
{
    const TProperties p(ini);
    EXPECT_FALSE(p.sunucuTanimli());
    sifreliYaz(k::Host, QStringLiteral("birinci.firma.com"));
    sifreliYaz(k::Port, QStringLiteral("1433"));
    EXPECT_TRUE(p.sunucuTanimli());
    EXPECT_EQ(p.HostName(), QStringLiteral("birinci.firma.com"));
    EXPECT_EQ(p.Port(), 1433);
    sifreliYaz(k::Host, QStringLiteral("ikinci.firma.com"));
    // Surrounding spaces are trimmed after deciphering: " 1500 " reads as 1500.
    sifreliYaz(k::Port, QStringLiteral(" 1500 "));
    EXPECT_EQ(p.HostName(), QStringLiteral("ikinci.firma.com"));
    EXPECT_EQ(p.Port(), 1500);
}

// A missing or empty Port key falls back to 2500. Any other value that does not decipher to a port
// number throws invalid_argument instead of falling back.
TEST_F(PropertiesTest, PortValues)
{
    const TProperties p(ini);
    EXPECT_EQ(p.Port(), 2500); // key missing
    duzYaz(k::Baglanti, k::Port, QString());
    EXPECT_EQ(p.Port(), 2500); // key empty

    // Not a port number after deciphering, or not ours at all: a conversion error.
    const struct
    {
        // Written into the file as it stands. Enciphering, when wanted, is already done in the
        // table.
        QString kayit;
        // Printed with a failing expectation to tell which row broke.
        const char *neden;
    } hatalar[] = {
        {sifrele(QStringLiteral("abc"), kAnahtar), "not a number"},
        {sifrele(QStringLiteral("14x3"), kAnahtar), "number with letters"},
        {sifrele(QString(), kAnahtar), "empty after deciphering"},
        {sifrele(QStringLiteral("70000"), kAnahtar), "out of range"},
        {sifrele(QStringLiteral("1433"), QStringLiteral("baska")), "other key"},
        {QStringLiteral("1433"), "stored in the clear"},
    };
    // The same object is reused for every row, which works only because Port re-reads the file on
    // each call.
    for (const auto &h : hatalar) {
        duzYaz(k::Baglanti, k::Port, h.kayit);
        EXPECT_THROW(p.Port(), std::invalid_argument) << h.neden;
    }
}

// Every deciphered value passes unchanged into the connection settings, and the argument becomes
// the application name.
TEST_F(PropertiesTest, ConnectionSettingsFromTheDecipheredValues)
{
    sifreliYaz(k::Host, QStringLiteral("sql.firma.com.tr"));
    sifreliYaz(k::Port, QStringLiteral("2600"));
    sifreliYaz(k::UserName, QStringLiteral("velunor"));
    // ';' and '}' are special in ODBC connection strings. The test requires the password to come
    // back exactly, with them in it.
    sifreliYaz(k::Password, QStringLiteral("Gizli;Şifre}"));
    sifreliYaz(k::DataBase, QStringLiteral("FIRMA2024"));
    sifreliYaz(k::EmailPass, QStringLiteral("posta-şifresi"));
    sifreliYaz(k::PosKey, QStringLiteral("K7X2M9Q4W1E8R5T3Y6U"));
    // CompanyWeb is stored in the clear and read as it stands.
    duzYaz(k::Baglanti, k::CompanyWeb, QStringLiteral("https://www.firma.com.tr"));
    const TProperties p(ini);
    EXPECT_EQ(p.ProgramKey(), kAnahtar);
    // The payment page's key is a setting of its own, not the program key.
    EXPECT_EQ(p.POSKEY(), QStringLiteral("K7X2M9Q4W1E8R5T3Y6U"));
    EXPECT_EQ(p.UserName(), QStringLiteral("velunor"));
    EXPECT_EQ(p.Password(), QStringLiteral("Gizli;Şifre}"));
    EXPECT_EQ(p.DataBase(), QStringLiteral("FIRMA2024"));
    EXPECT_EQ(p.EmailPass(), QStringLiteral("posta-şifresi"));
    EXPECT_EQ(p.CompanyWeb, QStringLiteral("https://www.firma.com.tr"));

    const auto s = p.baglantiAyarlari(QStringLiteral("B001.t3.v1.0.0.1"));
    ASSERT_TRUE(s.has_value());
    // A server configuration always yields an ODBC connection here, unlike the embedded default.
    EXPECT_EQ(s->kind, TBaglantiTuru::Odbc);
    EXPECT_EQ(s->host, QStringLiteral("sql.firma.com.tr"));
    EXPECT_EQ(s->port, 2600);
    EXPECT_EQ(s->user, QStringLiteral("velunor"));
    EXPECT_EQ(s->password, QStringLiteral("Gizli;Şifre}"));
    EXPECT_EQ(s->database, QStringLiteral("FIRMA2024"));
    EXPECT_EQ(s->applicationName, QStringLiteral("B001.t3.v1.0.0.1"));
}

// Each step below leaves one part unusable. Settings are refused even though a server counts as
// configured, and none of these failures shows a message.
TEST_F(PropertiesTest, NoUsableHostOrCredentialMeansNoConnection)
{
    sifreliYaz(k::UserName, QStringLiteral("velunor"));
    sifreliYaz(k::Password, QStringLiteral("gizli"));
    sifreliYaz(k::DataBase, QStringLiteral("FIRMA"));

    // Host enciphered under another key: configured, but the login must fail.
    sifreliYaz(k::Host, QStringLiteral("sql.firma.com.tr"), QStringLiteral("baska-anahtar"));
    {
        // sunucuTanimli looks only at whether a host is stored, so it stays true even though
        // HostName cannot decipher it and gives empty.
        const TProperties p(ini);
        EXPECT_TRUE(p.sunucuTanimli());
        EXPECT_EQ(p.HostName(), QString());
        EXPECT_EQ(p.baglantiAyarlari(QStringLiteral("x")), std::nullopt);
    }
    // Only the local host given and the local box unchecked.
    duzYaz(k::Baglanti, k::Host, QString());
    // Host is now empty and only HostLocal holds a value. Settings appear only once the local flag
    // selects it.
    sifreliYaz(k::HostLocal, QStringLiteral("10.0.0.5"));
    {
        TProperties p(ini);
        EXPECT_TRUE(p.sunucuTanimli());
        EXPECT_EQ(p.baglantiAyarlari(QStringLiteral("x")), std::nullopt);
        p.setLocalConnection(true);
        EXPECT_TRUE(p.baglantiAyarlari(QStringLiteral("x")).has_value());
    }
    // A stored password that no longer deciphers.
    sifreliYaz(k::Password, QStringLiteral("gizli"), QStringLiteral("baska-anahtar"));
    {
        // Host is usable through the local flag, but the password no longer deciphers and gives
        // empty. One missing credential is enough to refuse settings.
        TProperties p(ini);
        p.setLocalConnection(true);
        EXPECT_EQ(p.Password(), QString());
        EXPECT_EQ(p.baglantiAyarlari(QStringLiteral("x")), std::nullopt);
    }
    // The program key missing from the file: nothing deciphers.
    sifreliYaz(k::Password, QStringLiteral("gizli"));
    // An empty program key makes every enciphered value unreadable, the local host included.
    duzYaz(k::Baglanti, k::ProgramKey, QString());
    {
        TProperties p(ini);
        p.setLocalConnection(true);
        EXPECT_EQ(p.HostName(), QString());
        EXPECT_EQ(p.baglantiAyarlari(QStringLiteral("x")), std::nullopt);
    }
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
}

// Anything other than 0 or 1 for the login mode reads as 1, and anything other than a positive
// whole number for the terminal reads as 1. Surrounding spaces are ignored. For example, " 8 "
// gives 8, while "0", "-2" and "üç" each give 1.
TEST_F(PropertiesTest, InstallationSettings)
{
    const struct
    {
        const char *giris, *terminal;
        int beklenenGiris, beklenenTerminal;
    } durumlar[] = {
        {"0", "3", 0, 3},
        {"1", " 8 ", 1, 8},
        {" 0 ", "12", 0, 12},
        {"2", "0", 1, 1},
        {"E", "-2", 1, 1},
        {"", "üç", 1, 1},
    };
    // One object serves all rows, because both values are re-read from the file on each call.
    const TProperties p(ini);
    for (const auto &d : durumlar) {
        duzYaz(k::Kurulum, k::GirisSekli, QString::fromUtf8(d.giris));
        duzYaz(k::Kurulum, k::TerminalNo, QString::fromUtf8(d.terminal));
        EXPECT_EQ(p.GirisSekli(), d.beklenenGiris) << d.giris;
        EXPECT_EQ(p.TerminalNo(), d.beklenenTerminal) << d.terminal;
    }
    // The terminal user code is trimmed too: " B001 " gives "B001".
    duzYaz(k::Kurulum, k::KullaniciKodu, QStringLiteral(" B001 "));
    EXPECT_EQ(p.TerminalKullaniciKodu(), QStringLiteral("B001"));
}

TEST_F(PropertiesTest, UnreadableFileShowsTheMessageAndGivesEmptyValues)
{
    // A folder where the file should be cannot be read.
    const QString yol = klasor.filePath(QStringLiteral("Klasor.ini"));
    // A directory made at the settings path stands for a file that exists but cannot be read.
    ASSERT_TRUE(QDir().mkpath(yol));
    const TProperties p(yol);
    // Exactly one error message is shown, and every value then reads as empty, with no connection
    // settings.
    ASSERT_EQ(etkilesim.hatalar(), QStringList{QStringLiteral("Ini dosyadan okunamadı")});
    EXPECT_EQ(p.ProgramKey(), QString());
    EXPECT_EQ(p.HostName(), QString());
    EXPECT_FALSE(p.sunucuTanimli());
    EXPECT_EQ(p.baglantiAyarlari(QStringLiteral("x")), std::nullopt);
}

} // namespace
