// The installation tool, run as a process, writes what the settings object reads.
#include "session/Sifreleme.h"
#include "session/TProperties.h"
#include "common/TMailSend.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace k = ayaranahtari;

// The variable, when set, names the build root. Otherwise the tool is looked for under tools/, one
// level above the test binary's folder.
QString kurulumProgrami()
{
    const QString kok = qEnvironmentVariable("VELUNOR_TEST_BIN_DIR");
    if (!kok.isEmpty())
        return QDir(kok).filePath(QStringLiteral("tools/velunor-kurulum"));
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    return d.filePath(QStringLiteral("tools/velunor-kurulum"));
}

// Exit code, standard output and standard error of one run of the tool. kod is -1 when the process
// did not exit normally.
struct TSonuc
{
    int kod = -1;
    QString cikti;
    QString hata;
};

// Each test gets its own temporary folder and settings path. SetUp fails at once if the tool has
// not been built, naming the path it looked for.
class KurulumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        ASSERT_TRUE(QFile::exists(kurulumProgrami())) << kurulumProgrami().toStdString();
    }

    // Every run is pointed at the fixture's file. The given bytes are written to the tool's
    // standard input, which is then closed, so options reading "-" see end of input instead of
    // waiting until the 60-second timeout.
    TSonuc calistir(QStringList args, const QByteArray &girdi = QByteArray())
    {
        // Prepending the path first and then the option gives "--ini <path>" at the front of the
        // arguments.
        args.prepend(ini);
        args.prepend(QStringLiteral("--ini"));
        QProcess p;
        p.start(kurulumProgrami(), args);
        EXPECT_TRUE(p.waitForStarted());
        p.write(girdi);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        // A crash gives -1, so it can never pass as exit code 0.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Writes the bytes to a file in the test folder and returns its path. The QFile closes as it
    // goes out of scope, so the content is on disk before the tool reads it.
    QString dosya(const char *ad, const QByteArray &icerik)
    {
        const QString yol = klasor.filePath(QLatin1String(ad));
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
        return yol;
    }

    // Raw bytes of the settings file, or an empty array if it does not exist. Tests compare them
    // to prove a refused run changed nothing.
    QByteArray iniIcerigi() const
    {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir klasor;
    // Depends on klasor being declared first, as in the other fixture.
    QString ini = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    TKayitliEtkilesim etkilesim;
};

TEST_F(KurulumTest, FullInstallationIsReadBackAndNoSecretIsInTheClear)
{
    // Only the first line of the password file counts, without its CRLF. The test later expects
    // exactly "Çok$Gizli;Şifre".
    const QString sifreDosyasi = dosya("sifre.txt", QByteArray("Çok$Gizli;Şifre\r\nikinci satır yok sayılır\n"));
    const QString posDosyasi = dosya("pos.txt", QByteArray("K7X2M9Q4W1E8R5T3Y6U\n"));
    // The mail password is read from standard input ("-"), and the last argument supplies it. The
    // other secrets come from files, never from the command line.
    const TSonuc s = calistir({QStringLiteral("--host"), QStringLiteral("sql.firma.com.tr"),
                               QStringLiteral("--host-local"), QStringLiteral("10.1.2.3"),
                               QStringLiteral("--port"), QStringLiteral("2433"),
                               QStringLiteral("--user"), QStringLiteral("velunor_kullanici"),
                               QStringLiteral("--password-file"), sifreDosyasi,
                               QStringLiteral("--database"), QStringLiteral("FIRMA_VERI"),
                               QStringLiteral("--mail-password-file"), QStringLiteral("-"),
                               QStringLiteral("--pos-key-file"), posDosyasi,
                               QStringLiteral("--login-mode"), QStringLiteral("0"),
                               QStringLiteral("--terminal"), QStringLiteral("4"),
                               QStringLiteral("--user-code"), QStringLiteral("P017"),
                               QStringLiteral("--alias-host"), QStringLiteral("81.2.3.4"),
                               QStringLiteral("--company-web=https://www.firma.com.tr"),
                               QStringLiteral("--mail-server"), QStringLiteral("smtp.firma.com.tr"),
                               QStringLiteral("--mail-port"), QStringLiteral("2525"),
                               QStringLiteral("--mail-user"), QStringLiteral("hata@firma.com.tr"),
                               QStringLiteral("--mail-to"), QStringLiteral("destek@firma.com.tr")},
                              QByteArray("posta-ŞİFRESİ\n"));
    ASSERT_EQ(s.kod, 0) << s.hata.toStdString();
    // The file had no key yet, so the tool generated one and says so.
    EXPECT_TRUE(s.cikti.contains(QStringLiteral("Yeni program anahtarı üretildi.")));
    EXPECT_TRUE(s.cikti.contains(QStringLiteral("Ayarlar yazıldı")));

    TProperties p(ini);
    // The generated key is Base64 text that decodes to 32 bytes.
    EXPECT_EQ(QByteArray::fromBase64(p.ProgramKey().toLatin1()).size(), 32);
    EXPECT_TRUE(p.sunucuTanimli());
    EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
    EXPECT_EQ(p.Port(), 2433);
    EXPECT_EQ(p.UserName(), QStringLiteral("velunor_kullanici"));
    EXPECT_EQ(p.Password(), QStringLiteral("Çok$Gizli;Şifre"));
    EXPECT_EQ(p.DataBase(), QStringLiteral("FIRMA_VERI"));
    EXPECT_EQ(p.EmailPass(), QStringLiteral("posta-ŞİFRESİ"));
    EXPECT_EQ(p.POSKEY(), QStringLiteral("K7X2M9Q4W1E8R5T3Y6U"));
    EXPECT_EQ(p.CompanyWeb, QStringLiteral("https://www.firma.com.tr"));
    EXPECT_EQ(p.GirisSekli(), 0);
    EXPECT_EQ(p.TerminalNo(), 4);
    EXPECT_EQ(p.TerminalKullaniciKodu(), QStringLiteral("P017"));
    p.setLocalConnection(true);
    EXPECT_EQ(p.HostName(), QStringLiteral("10.1.2.3"));
    // AliasHost is written in the clear and read straight from the file, not through TProperties.
    EXPECT_EQ(IniOku(ini, k::Baglanti, k::AliasHost), QStringLiteral("81.2.3.4"));
    // The mail settings need the deciphered mail password passed in. tls comes out true although
    // no option in this run set it.
    const THataPostaAyarlari posta = HataPostaAyarlariOku(ini, p.EmailPass());
    EXPECT_EQ(posta.sunucu, QStringLiteral("smtp.firma.com.tr"));
    EXPECT_EQ(posta.port, 2525);
    EXPECT_EQ(posta.kullanici, QStringLiteral("hata@firma.com.tr"));
    EXPECT_EQ(posta.alici, QStringLiteral("destek@firma.com.tr"));
    EXPECT_EQ(posta.sifre, QStringLiteral("posta-ŞİFRESİ"));
    EXPECT_TRUE(posta.tls);

    // Neither in the text nor merely Base64-coded.
    const QByteArray icerik = iniIcerigi();
    // Each secret is looked for in three forms: as text, as standard Base64 of its UTF-8 without
    // padding, and as the program's own Base64Encode gives it.
    const QString metin = QString::fromUtf8(icerik);
    for (const QString &gizli : {QStringLiteral("Çok$Gizli;Şifre"), QStringLiteral("posta-ŞİFRESİ"),
                                 QStringLiteral("velunor_kullanici"), QStringLiteral("FIRMA_VERI"),
                                 QStringLiteral("sql.firma.com.tr"), QStringLiteral("10.1.2.3"), QStringLiteral("2433"),
                                 QStringLiteral("K7X2M9Q4W1E8R5T3Y6U")}) {
        EXPECT_FALSE(metin.contains(gizli)) << gizli.toStdString();
        EXPECT_FALSE(icerik.contains(gizli.toUtf8().toBase64(QByteArray::OmitTrailingEquals)))
            << gizli.toStdString();
        EXPECT_FALSE(metin.contains(Base64Encode(gizli))) << gizli.toStdString();
    }
    // A full installation shows no message through the client-side interaction.
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
}

TEST_F(KurulumTest, LaterRunsKeepOrChangeTheKeyWithoutLosingValues)
{
    const QString sifreDosyasi = dosya("sifre.txt", QByteArray("ilk-sifre"));
    // The first run generates the key that the following runs must keep.
    ASSERT_EQ(calistir({QStringLiteral("--host"), QStringLiteral("sql.firma.com.tr"), QStringLiteral("--password-file"),
                        sifreDosyasi})
                  .kod,
              0);
    const QString ilkAnahtar = TProperties(ini).ProgramKey();

    // No key given: the file's key stays, the untouched values stay readable.
    TSonuc s = calistir({QStringLiteral("--port"), QStringLiteral("1500")});
    ASSERT_EQ(s.kod, 0) << s.hata.toStdString();
    // Without "üretildi" in the output, the key was kept, not regenerated.
    EXPECT_FALSE(s.cikti.contains(QStringLiteral("üretildi")));
    {
        const TProperties p(ini);
        EXPECT_EQ(p.ProgramKey(), ilkAnahtar);
        EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
        EXPECT_EQ(p.Port(), 1500);
        // The password from the first run still reads under the same key, although this run did
        // not touch it.
        EXPECT_EQ(p.Password(), QStringLiteral("ilk-sifre"));
    }

    // A new key: stored values are enciphered again under it.
    s = calistir({QStringLiteral("--program-key"), QStringLiteral("yeni-anahtar")});
    ASSERT_EQ(s.kod, 0) << s.hata.toStdString();
    // A new key makes the tool re-encipher every stored value and report it.
    EXPECT_TRUE(s.cikti.contains(QStringLiteral("yeniden şifrelendi")));
    {
        const TProperties p(ini);
        EXPECT_EQ(p.ProgramKey(), QStringLiteral("yeni-anahtar"));
        EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
        EXPECT_EQ(p.Port(), 1500);
        // The value is unchanged after re-enciphering, so it was deciphered under the old key
        // before being stored under the new one.
        EXPECT_EQ(p.Password(), QStringLiteral("ilk-sifre"));
    }

    // A value that the file's key cannot read stops a key change; the file stays as it was.
    ASSERT_TRUE(IniYaz(ini, k::Baglanti, k::UserName, sifrele(QStringLiteral("x"), QStringLiteral("baska"))));
    // A snapshot of the bytes before the run that must be refused.
    const QByteArray once = iniIcerigi();
    s = calistir({QStringLiteral("--program-key"), QStringLiteral("ucuncu-anahtar")});
    // Exit code 3 means a stored value could not be deciphered for re-enciphering. The message
    // names the key (UserName) so it can be found.
    EXPECT_EQ(s.kod, 3);
    EXPECT_TRUE(s.hata.contains(QStringLiteral("UserName"))) << s.hata.toStdString();
    EXPECT_EQ(iniIcerigi(), once);

    // An empty value removes the key: back to the embedded demo company.
    s = calistir({QStringLiteral("--host"), QString(), QStringLiteral("--user"), QStringLiteral("velunor")});
    // An empty --host removes the key, and the file then configures no server, although --user was
    // written in the same run.
    ASSERT_EQ(s.kod, 0) << s.hata.toStdString();
    EXPECT_FALSE(TProperties(ini).sunucuTanimli());
}

TEST_F(KurulumTest, MistakesAreRefusedAndLeaveTheFileAlone)
{
    // The file is created first, so each refused run below is checked against existing content.
    ASSERT_EQ(calistir({QStringLiteral("--terminal"), QStringLiteral("2")}).kod, 0);
    const QByteArray once = iniIcerigi();
    // Option mistakes exit with 1 and input that cannot be read exits with 2. Each row says which
    // part of the message must appear.
    const struct
    {
        QStringList args;
        int kod;
        const char *mesaj;
    } durumlar[] = {
        {{QStringLiteral("--password"), QStringLiteral("acik-sifre")}, 1, "komut satırında verilemez"},
        {{QStringLiteral("--port"), QStringLiteral("abc")}, 1, "Geçersiz port"},
        {{QStringLiteral("--port"), QStringLiteral("70000")}, 1, "Geçersiz port"},
        {{QStringLiteral("--login-mode"), QStringLiteral("2")}, 1, "Geçersiz giriş şekli"},
        {{QStringLiteral("--terminal"), QStringLiteral("0")}, 1, "Geçersiz terminal numarası"},
        {{QStringLiteral("--bilinmeyen"), QStringLiteral("x")}, 1, "Bilinmeyen seçenek"},
        {{QStringLiteral("--host")}, 1, "değeri verilmedi"},
        {{QStringLiteral("--terminal"), QStringLiteral("3"), QStringLiteral("--terminal"), QStringLiteral("4")}, 1,
         "birden çok kez"},
        {{QStringLiteral("--program-key"), QStringLiteral(" ")}, 1, "Program anahtarı boş"},
        {{QStringLiteral("--password-file"), klasor.filePath(QStringLiteral("yok.txt"))}, 2, "Şifre dosyası okunamadı"},
        {{QStringLiteral("--password-file"), QStringLiteral("-")}, 2, "Standart girdiden"},
    };
    for (const auto &d : durumlar) {
        const TSonuc s = calistir(d.args);
        EXPECT_EQ(s.kod, d.kod) << d.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(s.hata.contains(QString::fromUtf8(d.mesaj))) << s.hata.toStdString();
        // A refused run must leave the file byte for byte as before.
        EXPECT_EQ(iniIcerigi(), once) << d.args.join(QLatin1Char(' ')).toStdString();
    }
    // An empty password file.
    const TSonuc s = calistir({QStringLiteral("--password-file"), dosya("bos.txt", QByteArray("\n"))});
    // A file holding only a line break is read, but gives an empty password. That is an option
    // mistake (1), not a read failure (2).
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.hata.contains(QStringLiteral("Şifre boş")));
    EXPECT_EQ(iniIcerigi(), once);
}

// The key that deciphers the values never sits in the settings file, and neither file is
// readable by other users of the machine.
TEST_F(KurulumTest, KeyLivesInItsOwnFileAndBothFilesAreOwnerOnly)
{
    const QString sifreDosyasi = dosya("sifre.txt", QByteArray("gizli-sifre"));
    const TSonuc s = calistir({QStringLiteral("--host"), QStringLiteral("sql.firma.com.tr"), QStringLiteral("--password-file"),
                               sifreDosyasi, QStringLiteral("--terminal"), QStringLiteral("3")});
    ASSERT_EQ(s.kod, 0) << s.hata.toStdString();

    // The key file is derived from the settings path: Ayarlar.key beside Ayarlar.ini.
    const QString anahtarDosyasi = k::programAnahtariDosyasi(ini);
    EXPECT_EQ(anahtarDosyasi, klasor.filePath(QStringLiteral("Ayarlar.key")));
    const TProperties p(ini);
    ASSERT_FALSE(p.ProgramKey().isEmpty());
    EXPECT_EQ(k::programAnahtariOku(anahtarDosyasi), p.ProgramKey());
    // Neither the key's name nor its value may appear in the settings file.
    EXPECT_FALSE(iniIcerigi().contains("ProgramKey"));
    EXPECT_FALSE(iniIcerigi().contains(p.ProgramKey().toUtf8()));
    EXPECT_EQ(p.Password(), QStringLiteral("gizli-sifre"));

    const auto sahibineOzel = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Keeps just the nine owner, group and other bits, so the comparison is the same on platforms
    // that also report the user bits.
    const auto haklar = [](const QString &yol) {
        // Only the Unix bits: the "user" flags repeat the owner's for the running user.
        return QFileInfo(yol).permissions()
            & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
               | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
               | QFileDevice::ExeOther);
    };
    EXPECT_EQ(haklar(ini), sahibineOzel);
    EXPECT_EQ(haklar(anahtarDosyasi), sahibineOzel);
    // The client's own writes (the login window's section) keep the file private.
    ASSERT_TRUE(IniYaz(ini, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120.01.001")));
    // A write by the client's own IniYaz must not widen the settings file's permissions.
    EXPECT_EQ(haklar(ini), sahibineOzel);

    // A readable file from before is narrowed by the next run.
    ASSERT_TRUE(QFile::setPermissions(ini, sahibineOzel | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Both files are made readable by others, as an older installation might have left them.
    ASSERT_TRUE(QFile::setPermissions(anahtarDosyasi, sahibineOzel | QFileDevice::ReadOther));
    // A run that only changes the terminal is enough to narrow both files back to the owner.
    ASSERT_EQ(calistir({QStringLiteral("--terminal"), QStringLiteral("4")}).kod, 0);
    EXPECT_EQ(haklar(ini), sahibineOzel);
    EXPECT_EQ(haklar(anahtarDosyasi), sahibineOzel);
    EXPECT_EQ(TProperties(ini).TerminalNo(), 4);
}

// An installation made before the key file keeps working, and the next run moves its key.
TEST_F(KurulumTest, OldFileWithTheKeyInsideIsReadAndMigrated)
{
    // Builds an installation of the older kind. The key sits in the settings file, values are
    // enciphered under it, and the file is readable by group and others.
    const QString anahtar = QStringLiteral("eski-kurulumun-anahtari");
    ASSERT_TRUE(IniYaz(ini, k::Baglanti, k::ProgramKey, anahtar));
    ASSERT_TRUE(IniYaz(ini, k::Baglanti, k::Host, sifrele(QStringLiteral("sql.firma.com.tr"), anahtar)));
    ASSERT_TRUE(IniYaz(ini, k::Baglanti, k::Password, sifrele(QStringLiteral("eski-sifre"), anahtar)));
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther));
    const QString anahtarDosyasi = k::programAnahtariDosyasi(ini);
    {
        // With no key file yet, the key inside the settings file is used and the values decipher.
        const TProperties p(ini);
        EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
        EXPECT_EQ(p.Password(), QStringLiteral("eski-sifre"));
    }

    // Any run, even one changing only the user code, moves the key into its own file.
    const TSonuc s = calistir({QStringLiteral("--user-code"), QStringLiteral("P01")});
    ASSERT_EQ(s.kod, 0) << s.hata.toStdString();
    // The existing key is carried over, not replaced by a newly generated one.
    EXPECT_FALSE(s.cikti.contains(QStringLiteral("üretildi")));
    EXPECT_FALSE(iniIcerigi().contains("ProgramKey"));
    EXPECT_FALSE(iniIcerigi().contains(anahtar.toUtf8()));
    EXPECT_EQ(k::programAnahtariOku(anahtarDosyasi), anahtar);
    // Both the migrated settings file and the new key file end up without group or other read
    // access.
    EXPECT_FALSE(QFileInfo(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_FALSE(QFileInfo(anahtarDosyasi).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const TProperties p(ini);
    EXPECT_EQ(p.ProgramKey(), anahtar);
    EXPECT_EQ(p.HostName(), QStringLiteral("sql.firma.com.tr"));
    EXPECT_EQ(p.Password(), QStringLiteral("eski-sifre"));
    EXPECT_EQ(p.TerminalKullaniciKodu(), QStringLiteral("P01"));

    // From now on the key file decides; a key left in the settings file by hand is not used.
    ASSERT_TRUE(IniYaz(ini, k::Baglanti, k::ProgramKey, QStringLiteral("elle-yazilmis")));
    // Once the key file exists it alone decides. A ProgramKey written back into the settings file
    // is ignored.
    EXPECT_EQ(TProperties(ini).ProgramKey(), anahtar);
}

} // namespace

// The server objects are installed over the stored connection; every way it cannot be done is a
// failure with its reason, never "installed". (A real server is not reachable here.)
TEST_F(KurulumTest, SchemaOptionFailsWithItsReason)
{
    // Only 'kur' and 'durum' are accepted; any other value is an option mistake and exits with 1.
    TSonuc s = calistir({QStringLiteral("--schema"), QStringLiteral("hepsi")});
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.hata.contains(QStringLiteral("'kur' ya da 'durum'"))) << s.hata.toStdString();

    // No settings file yet, then one without a server.
    s = calistir({QStringLiteral("--schema"), QStringLiteral("kur")});
    // With no settings file at all, the run exits with 2.
    EXPECT_EQ(s.kod, 2) << s.hata.toStdString();
    ASSERT_EQ(calistir({QStringLiteral("--terminal"), QStringLiteral("2")}).kod, 0);
    s = calistir({QStringLiteral("--schema"), QStringLiteral("kur")});
    // A settings file that names no server exits with 1 and says that no server is defined.
    EXPECT_EQ(s.kod, 1);
    EXPECT_TRUE(s.hata.contains(QStringLiteral("sunucusu tanımlı değil"))) << s.hata.toStdString();

    // Settings and the installation in one run: the settings are written, then the server is
    // tried (a closed port on this machine) and the failure is reported as such.
    s = calistir({QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("1"),
                  QStringLiteral("--user"), QStringLiteral("velunor"), QStringLiteral("--database"), QStringLiteral("SIRKET"),
                  QStringLiteral("--password-file"), QStringLiteral("-"), QStringLiteral("--schema"), QStringLiteral("kur")},
                 QByteArray("gizli\n"));
    // Exit code 4 means the settings were written but the connection to the server failed. Port 1
    // on the local machine is closed.
    EXPECT_EQ(s.kod, 4) << s.hata.toStdString();
    EXPECT_TRUE(s.cikti.contains(QStringLiteral("Ayarlar yazıldı"))) << s.cikti.toStdString();
    EXPECT_TRUE(s.hata.contains(QStringLiteral("Sunucuya bağlanılamadı"))) << s.hata.toStdString();
    EXPECT_FALSE(s.cikti.contains(QStringLiteral("kuruldu"))) << s.cikti.toStdString();
    // The password fed through standard input appears in neither output, not even in the error
    // text.
    EXPECT_FALSE((s.cikti + s.hata).contains(QStringLiteral("gizli")));
    // The settings written before the failed connection stay in the file.
    EXPECT_EQ(TProperties(ini).HostName(), QStringLiteral("127.0.0.1"));
}
