// Settings file, registry stand-in and program version.
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniTest : public ::testing::Test
{
protected:
    // Paths inside the per-test temporary folder, which is removed with the fixture.
    QString yol(const char *ad) const { return klasor.filePath(QLatin1String(ad)); }

    // A fatal assertion here returns only from this helper, so a failed open leaves the calling
    // test running with the file unwritten.
    void yaz(const QString &dosya, const QByteArray &icerik)
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
    }

    QTemporaryDir klasor;
    // Records what the code under test shows the user; tests read kayitlar to check whether a
    // message was raised.
    TKayitliEtkilesim etkilesim;
};

TEST_F(IniTest, WriteAndReadBack)
{
    const QString dosya = yol("Ayarlar.ini");
    const struct
    {
        const char *bolum, *anahtar;
        QString deger;
    } kayitlar[] = {
        {"Giris", "KullaniciKodu", QStringLiteral("B001")},
        {"Giris", "Sifre", QStringLiteral("S2FyYW1lbA")},
        {"Connect", "Port", QStringLiteral("2500")},
        {"Connect", "Alias", QStringLiteral("DBMSSOCN,10.0.0.5,2500")},
        {"Connect", "Aciklama", QStringLiteral("Şube: İzmir; ğüşıöç = \"tırnak\"")},
        {"Connect", "Bos", QString()},
    };
    // Every pair goes into the same file, so each write must keep the sections and keys written
    // before it.
    for (const auto &k : kayitlar)
        EXPECT_TRUE(IniYaz(dosya, QLatin1String(k.bolum), QLatin1String(k.anahtar), k.deger)) << k.anahtar;
    // The default "yok" matches none of the written values, so a lost key shows as a mismatch;
    // Turkish letters, quotes, commas, a semicolon, an equals sign and the empty value must all
    // come back unchanged.
    for (const auto &k : kayitlar)
        EXPECT_EQ(IniOku(dosya, QLatin1String(k.bolum), QLatin1String(k.anahtar), QStringLiteral("yok")), k.deger)
            << k.anahtar;
    // An empty value is a value; only a missing key gives the default.
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("Eksik"), QStringLiteral("vars")),
              QStringLiteral("vars"));
    // A key that exists in another section does not leak through: "Port" lives under Connect, not
    // under Eksik.
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Eksik"), QStringLiteral("Port"), QStringLiteral("vars")),
              QStringLiteral("vars"));
    // A file that does not exist also gives the default, and raises no message, as the next line
    // checks.
    EXPECT_EQ(IniOku(yol("Olmayan.ini"), QStringLiteral("Giris"), QStringLiteral("Port"), QStringLiteral("vars")),
              QStringLiteral("vars"));
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
    // A settings file the client writes first is its owner's alone.
    EXPECT_EQ(QFile::permissions(dosya) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                           QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(IniTest, ReadsAFileWrittenByAnotherToolEveryTime)
{
    const QString dosya = yol("Elle.ini");
    // The file is written with CRLF line ends and a blank line between sections, as another tool
    // may leave it.
    yaz(dosya, "[Giris]\r\nKullaniciKodu=B001\r\nAlias=DBMSSOCN,host,2500\r\n\r\n[Connect]\r\nPort=2500\r\n");
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("KullaniciKodu")), QStringLiteral("B001"));
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("Alias")), QStringLiteral("DBMSSOCN,host,2500"));
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Port")), QStringLiteral("2500"));

    // Nothing is cached: a change on disk shows at the next read.
    yaz(dosya, "[Connect]\nPort=14330\n");
    // The rewritten file has LF ends and only the Connect section, so the Giris key now falls back
    // to "-".
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Port")), QStringLiteral("14330"));
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("KullaniciKodu"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST_F(IniTest, FailedReadShowsTheSystemMessageAndGivesTheDefault)
{
    // A folder where the file should be cannot be read, whoever runs the program.
    const QString dosya = yol("Klasor.ini");
    // mkpath creates a directory under the ini file's name.
    ASSERT_TRUE(QDir().mkpath(dosya));
    EXPECT_EQ(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("Sifre"), QStringLiteral("vars")),
              QStringLiteral("vars"));
    // Exactly one message, of the system-error kind, with a fixed title and text.
    ASSERT_EQ(etkilesim.kayitlar.size(), 1);
    EXPECT_EQ(etkilesim.kayitlar[0].tur, TKayitliEtkilesim::Tur::SistemHatasi);
    EXPECT_EQ(etkilesim.kayitlar[0].baslik, QStringLiteral("Hata"));
    EXPECT_EQ(etkilesim.kayitlar[0].metin, QStringLiteral("Ini dosyadan okunamadı"));
}

TEST_F(IniTest, FailedWriteGivesFalseSilently)
{
    const QString klasorIni = yol("Klasor.ini");
    ASSERT_TRUE(QDir().mkpath(klasorIni));
    // Writing to a path that is a directory must fail.
    EXPECT_FALSE(IniYaz(klasorIni, QStringLiteral("Giris"), QStringLiteral("A"), QStringLiteral("1")));

    // The folder of the file cannot be made below a plain file.
    yaz(yol("duz.txt"), "x");
    // The parent path runs through a plain file, so no folder can be made there.
    EXPECT_FALSE(IniYaz(yol("duz.txt") + QStringLiteral("/alt/Ayarlar.ini"), QStringLiteral("Giris"),
                        QStringLiteral("A"), QStringLiteral("1")));
    // Unlike a failed read, neither failed write raises a message.
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
}

TEST_F(IniTest, ABareNameLivesBesideTheProgram)
{
    // The process id keeps this name apart from other runs; the file lands beside the test binary
    // and is removed at the end.
    const QString ad = QStringLiteral("test_common_%1.ini").arg(QCoreApplication::applicationPid());
    const QString beklenen = QDir(QCoreApplication::applicationDirPath()).filePath(ad);
    EXPECT_EQ(AyarDosyasiYolu(ad), beklenen);
    // A full path comes back unchanged.
    EXPECT_EQ(AyarDosyasiYolu(yol("x.ini")), yol("x.ini"));

    ASSERT_TRUE(IniYaz(ad, QStringLiteral("Giris"), QStringLiteral("Hatirla"), QStringLiteral("E")));
    EXPECT_TRUE(QFileInfo::exists(beklenen));
    // IniOku resolves the bare name the same way, so it finds what IniYaz wrote beside the
    // program.
    EXPECT_EQ(IniOku(ad, QStringLiteral("Giris"), QStringLiteral("Hatirla")), QStringLiteral("E"));
    QFile::remove(beklenen);
}

TEST(RegistryYaz, WritesIntoThePerUserStore)
{
    QTemporaryDir klasor;
    // Points the per-user native store at the temporary folder, so the test does not touch the
    // user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, klasor.path());
    const QString anahtar = QStringLiteral("Microsoft\\MSSQLServer\\Client\\ConnectTo");
    EXPECT_TRUE(RegistryYaz(anahtar, QStringLiteral("10.0.0.5,2500"), QStringLiteral("DBMSSOCN,10.0.0.5,2500")));
    EXPECT_EQ(RegistryOku(anahtar, QStringLiteral("10.0.0.5,2500")), QStringLiteral("DBMSSOCN,10.0.0.5,2500"));
    // A missing value name gives the default that was passed.
    EXPECT_EQ(RegistryOku(anahtar, QStringLiteral("yok"), QStringLiteral("vars")), QStringLiteral("vars"));
    // A different key without that value gives an empty string when no default is passed.
    EXPECT_EQ(RegistryOku(QStringLiteral("Baska"), QStringLiteral("10.0.0.5,2500")), QString());

    // A store that cannot be written gives false.
    QFile duz(klasor.filePath(QStringLiteral("duz")));
    ASSERT_TRUE(duz.open(QIODevice::WriteOnly));
    duz.close();
    // The store path now runs through a plain file, so the write cannot be saved.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, duz.fileName() + QStringLiteral("/alt"));
    EXPECT_FALSE(RegistryYaz(anahtar, QStringLiteral("a"), QStringLiteral("b")));
}

TEST(Versiyon, TheProgramFileCarriesTheBuiltInVersion)
{
    const QString versiyon = ProgramVersiyonu();
    // VELUNOR_VERSION_STRING is fixed at build time; the next line requires it to be four
    // dot-separated numbers.
    EXPECT_EQ(versiyon, QStringLiteral(VELUNOR_VERSION_STRING));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(versiyon).hasMatch());
    // The version read from the running test binary must equal the built-in one.
    EXPECT_EQ(DosyaVersiyonu(QCoreApplication::applicationFilePath()), versiyon);

    // Through a link it is still the program's own file.
    QTemporaryDir klasor;
    const QString bag = klasor.filePath(QStringLiteral("bag"));
    // The version must be read from the binary that the link names.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), bag));
    EXPECT_EQ(DosyaVersiyonu(bag), versiyon);

    const QString baska = klasor.filePath(QStringLiteral("baska.exe"));
    // An empty file with a program-like name carries no version and gives an empty string, as do a
    // missing file and an empty path.
    QFile(baska).open(QIODevice::WriteOnly);
    EXPECT_EQ(DosyaVersiyonu(baska), QString());
    EXPECT_EQ(DosyaVersiyonu(klasor.filePath(QStringLiteral("olmayan.exe"))), QString());
    EXPECT_EQ(DosyaVersiyonu(QString()), QString());
}

} // namespace
