// The program update against an HTTP server on 127.0.0.1 started here.
#include "common/Guncelleme.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Guncelleme;

// A small HTTP/1.1 server: GET of a known path answers its body; a path marked to drop sends the
// headers and half the body, then closes.
class TDenemeSunucusu : public QObject
{
public:
    QHash<QByteArray, QByteArray> dosyalar;
    QByteArray kesilecek;
    int istekSayisi = 0;

    TDenemeSunucusu()
    {
        m_sunucu.listen(QHostAddress::LocalHost, 0);
        connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_sunucu.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adres(const QString &yol) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_sunucu.serverPort()).arg(yol);
    }

private:
    QTcpServer m_sunucu;
    QHash<QTcpSocket *, QByteArray> m_tampon;

    void oku(QTcpSocket *s)
    {
        QByteArray &t = m_tampon[s];
        t += s->readAll();
        const qsizetype son = t.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        const QList<QByteArray> ilk = t.left(t.indexOf("\r\n")).split(' ');
        t = t.mid(son + 4);
        ++istekSayisi;
        const QByteArray yol = ilk.value(1).mid(1);
        if (!dosyalar.contains(yol)) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        const QByteArray govde = dosyalar.value(yol);
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 QByteArray::number(govde.size()) + "\r\n\r\n");
        if (yol == kesilecek) {
            s->write(govde.left(govde.size() / 2));
            s->flush();
            s->waitForBytesWritten(1000);
            s->abort();
            return;
        }
        s->write(govde);
    }
};

QByteArray ozet(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

void yaz(const QString &yol, const QByteArray &b)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Everything in the folder but the files themselves: a left-over temporary folder or backup shows.
QStringList artiklar(const QString &klasor)
{
    QStringList l;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = QDir(klasor).relativeFilePath(it.next());
        if (y.contains(QLatin1String(".guncelleme")) || y.endsWith(QLatin1String(".eski")))
            l << y;
    }
    return l;
}

class ProgramGuncelleme : public ::testing::Test
{
public:
    QTemporaryDir kok;
    QString program = kok.filePath("program");
    TDenemeSunucusu sunucu;
    std::pair<QByteArray, QByteArray> anahtar = anahtarUret();
    const QByteArray yeniProgram = QByteArray(200000, 'P') + "yeni";
    const QByteArray yeniVeri = "yeni veri\n";

    void SetUp() override
    {
        yaz(program + "/velunor", "eski program");
        yaz(program + "/lib/veri.txt", "eski veri\n");
        sunucu.dosyalar["MOupdate.inf"] = bilgi(anahtar.first);
        sunucu.dosyalar["velunor"] = yeniProgram;
        sunucu.dosyalar["lib/veri.txt"] = yeniVeri;
    }

    QByteArray bilgi(const QByteArray &gizli)
    {
        QByteArray m = "VELUNOR-GUNCELLEME 1\nsurum 9.0.0.0\n";
        m += "dosya " + ozet(yeniProgram) + " " + QByteArray::number(yeniProgram.size()) + " velunor\n";
        m += "dosya " + ozet(yeniVeri) + " " + QByteArray::number(yeniVeri.size()) + " lib/veri.txt\n";
        return imzala(m, gizli);
    }

    TAyar ayar() const
    {
        TAyar a;
        a.bilgiAdresi = sunucu.adres("MOupdate.inf");
        a.acikAnahtar = anahtar.second;
        a.programKlasoru = program;
        a.programDosyasi = program + "/velunor";
        a.zamanAsimiMs = 5000;
        return a;
    }
};

// A good update replaces both files and leaves nothing behind; a corrupted file, a bad signature
// and a dropped connection replace nothing.
TEST_F(ProgramGuncelleme, AgainstLocalServer)
{
    struct Durum
    {
        const char *ad;
        std::function<void(ProgramGuncelleme &)> hazirla;
        bool bilgiGecerli;
        TSonuc sonuc;
    } durumlar[] = {
        {"iyi", [](ProgramGuncelleme &) {}, true, TSonuc::Tamam},
        {"bozuk dosya", [](ProgramGuncelleme &t) { t.sunucu.dosyalar["lib/veri.txt"] = "yeni vera\n"; }, true,
         TSonuc::DosyaBozuk},
        {"kısa dosya", [](ProgramGuncelleme &t) { t.sunucu.dosyalar["lib/veri.txt"] = "yeni"; }, true,
         TSonuc::DosyaBozuk},
        {"başka anahtar", [](ProgramGuncelleme &t) { t.sunucu.dosyalar["MOupdate.inf"] = t.bilgi(anahtarUret().first); },
         false, TSonuc::ImzaGecersiz},
        {"değiştirilmiş bilgi",
         [](ProgramGuncelleme &t) { t.sunucu.dosyalar["MOupdate.inf"].replace("surum 9.0.0.0", "surum 9.0.0.1"); },
         false, TSonuc::ImzaGecersiz},
        {"kopan bağlantı", [](ProgramGuncelleme &t) { t.sunucu.kesilecek = "lib/veri.txt"; }, true,
         TSonuc::IndirmeHatasi},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        SetUp();
        sunucu.kesilecek.clear();
        d.hazirla(*this);
        TGuncelleyici g(ayar());
        QString hata;
        const auto b = g.bilgiAl(&hata);
        ASSERT_EQ(b.has_value(), d.bilgiGecerli) << hata.toStdString();
        if (b) {
            EXPECT_EQ(b->surum, "9.0.0.0");
            EXPECT_EQ(g.guncelle(*b, &hata), d.sonuc) << hata.toStdString();
        }
        if (d.sonuc == TSonuc::Tamam) {
            EXPECT_EQ(oku(program + "/velunor"), yeniProgram);
            EXPECT_EQ(oku(program + "/lib/veri.txt"), yeniVeri);
        } else {
            EXPECT_FALSE(hata.isEmpty());
            EXPECT_EQ(oku(program + "/velunor"), "eski program");
            EXPECT_EQ(oku(program + "/lib/veri.txt"), "eski veri\n");
        }
        EXPECT_EQ(artiklar(program), QStringList());
    }
}

// A program in a folder it cannot write (a system package) is not touched.
TEST_F(ProgramGuncelleme, UnwritableFolderReplacesNothing)
{
    TAyar a = ayar();
    a.programKlasoru = QStringLiteral("/proc");
    TGuncelleyici g(a);
    EXPECT_FALSE(g.klasorYazilabilir());
    const auto b = g.bilgiAl();
    ASSERT_TRUE(b);
    EXPECT_EQ(g.guncelle(*b), TSonuc::KlasorYazilamaz);
    EXPECT_EQ(sunucu.istekSayisi, 1); // nothing downloaded
}

TEST(GuncellemeBilgisi, RefusesUnsafeOrIncompleteInformation)
{
    const auto [gizli, acik] = anahtarUret();
    const QByteArray dosya = "dosya " + ozet("x") + " 1 ";
    struct Durum
    {
        QByteArray govde;
        bool gecerli;
    } durumlar[] = {
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "velunor\n", true},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "alt klasor/dosya adi.dll\n", true},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "../velunor\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "/usr/bin/velunor\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "C:\\velunor.exe\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n", false},            // no file
        {"VELUNOR-GUNCELLEME 1\n" + dosya + "velunor\n", false},      // no version
        {"BASKA 1\nsurum 2.0.0.0\n" + dosya + "velunor\n", false},    // another format
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\ndosya 12 1 velunor\n", false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.govde.toStdString());
        EXPECT_EQ(bilgiyiCoz(imzala(d.govde, gizli), acik).has_value(), d.gecerli);
    }
    // Unsigned, and a signature line that is not the last line.
    EXPECT_FALSE(bilgiyiCoz(durumlar[0].govde, acik));
    EXPECT_FALSE(bilgiyiCoz(imzala(durumlar[0].govde, gizli) + dosya + "ek\n", acik));
}

TEST(GuncellemeBilgisi, VersionsAndAddress)
{
    EXPECT_GT(surumKarsilastir("1.0.0.10", "1.0.0.9"), 0);
    EXPECT_EQ(surumKarsilastir("1.0", "1.0.0.0"), 0);
    EXPECT_LT(surumKarsilastir("", "1.0.0.1"), 0);
    EXPECT_EQ(bilgiAdresi("https://www.example.com/", "Pirendo"), "https://www.example.com/private/Pirendo/MOupdate.inf");
    EXPECT_EQ(bilgiAdresi("", "Pirendo"), "");
}

} // namespace

#include "app/GuncellemeKurulumu.h"
#include "session/TProperties.h"
#include <QProcess>
#include <QSettings>

namespace {

// The installation tool writes the public key; the program reads it with the company's address.
TEST(GuncellemeKurulumu, KeyFromInstallationToolAndAddressFromCompany)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ayarlar.ini");
    const QByteArray acik = Guncelleme::anahtarUret().second;
    const QString arac = qEnvironmentVariable("VELUNOR_TEST_BIN_DIR") + "/tools/velunor-kurulum";
    QProcess p;
    p.start(arac, {"--ini", ini, "--company-web", "https://guncelleme.example.com", "--update-key",
                   QString::fromLatin1(acik.toBase64())});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    p.start(arac, {"--ini", ini, "--update-key", "YWJj"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1); // not a 32-byte key: the file stays as it was

    TProperties ayarlar(ini);
    guncellemeyiKur(ayarlar);
    EXPECT_EQ(Guncelleme::ayar().acikAnahtar, acik);
    EXPECT_EQ(Guncelleme::ayar().bilgiAdresi, "https://guncelleme.example.com/private/" + ayarlar.CompanyBr + "/MOupdate.inf");
    Guncelleme::kur({});
}

} // namespace
