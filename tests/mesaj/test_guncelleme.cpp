// The program update against an HTTP server on 127.0.0.1 started here.
#include "common/Guncelleme.h"
#include "common/KayitliEtkilesim.h"
#include "common/TfrmGuncelleme.h"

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

// A small HTTP/1.1 server: GET of a known path (percent-decoded) answers its body; a path marked to
// drop sends the headers and half the body, then closes; a flooding path sends zeros up to its
// size as fast as the client takes them, announcing the size or not.
class TDenemeSunucusu : public QObject
{
public:
    // Response bodies, keyed by the request path after percent-decoding and with the leading slash
    // removed.
    QHash<QByteArray, QByteArray> dosyalar;
    // The one path whose reply is cut after half its body. Empty means none.
    QByteArray kesilecek;
    // Paths answered with a stream of zeros of the given size. They are checked before dosyalar,
    // so they take precedence over a normal body.
    QHash<QByteArray, qint64> taskin;
    // When false, flooding replies carry no Content-Length. They send Connection: close instead,
    // and the closed connection marks the end of the body.
    bool boyutuSoyle = true;
    // Counts every request whose headers arrived, 404s included. Tests use it to see whether
    // anything beyond the information file was fetched.
    int istekSayisi = 0;
    qint64 gonderilen = 0; // bytes of flooding bodies sent

    TDenemeSunucusu()
    {
        // Port 0 lets the system pick a free port. adres reads that port back.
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
    // Bytes received from each socket, kept until a full header block is there.
    QHash<QTcpSocket *, QByteArray> m_tampon;

    // Only the header block is read. Request bodies are ignored, and any bytes after the blank
    // line stay buffered. The second space-separated field of the request line is the path. For
    // example, "GET /alt%20klas%C3%B6r/a%23b.dll HTTP/1.1" becomes the key "alt klasör/a#b.dll".
    void oku(QTcpSocket *s)
    {
        QByteArray &t = m_tampon[s];
        t += s->readAll();
        const qsizetype son = t.indexOf("\r\n\r\n");
        // The headers are incomplete, so it waits for the next readyRead.
        if (son < 0)
            return;
        const QList<QByteArray> ilk = t.left(t.indexOf("\r\n")).split(' ');
        t = t.mid(son + 4);
        ++istekSayisi;
        const QByteArray yol = QByteArray::fromPercentEncoding(ilk.value(1).mid(1));
        if (taskin.contains(yol)) {
            tas(s, taskin.value(yol));
            return;
        }
        if (!dosyalar.contains(yol)) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        const QByteArray govde = dosyalar.value(yol);
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 QByteArray::number(govde.size()) + "\r\n\r\n");
        // The full Content-Length is announced but only half the body is sent. The client
        // therefore sees a short body rather than a complete reply.
        if (yol == kesilecek) {
            s->write(govde.left(govde.size() / 2));
            s->flush();
            // This waits for the half body to leave before abort, because abort discards anything
            // still unwritten.
            s->waitForBytesWritten(1000);
            s->abort();
            return;
        }
        s->write(govde);
    }

    void tas(QTcpSocket *s, qint64 boyut)
    {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" +
                 (boyutuSoyle ? "Content-Length: " + QByteArray::number(boyut) + "\r\n" : QByteArray("Connection: close\r\n")) +
                 "\r\n");
        // The remaining count lives in a shared_ptr, so every call of the copied lambda sees the
        // same countdown.
        auto kalan = std::make_shared<qint64>(boyut);
        auto yaz = [this, s, kalan] {
            const QByteArray parca(64 * 1024, '\0');
            // It writes 64 KiB chunks only while less than 256 KiB is queued. Zeros are thus
            // produced only as fast as the client reads them, and gonderilen tracks what the
            // client actually pulled. It stops once the client has disconnected.
            while (*kalan > 0 && s->bytesToWrite() < 256 * 1024 && s->state() == QAbstractSocket::ConnectedState) {
                const qint64 n = qMin<qint64>(*kalan, parca.size());
                s->write(parca.constData(), n);
                *kalan -= n;
                gonderilen += n;
            }
            // The connection is closed only after the last byte has been handed to the system.
            // Without a Content-Length, this close is the end of the body.
            if (*kalan == 0 && s->bytesToWrite() == 0)
                s->disconnectFromHost();
        };
        // Each bytesWritten signal refills the queue. The direct call below sends the first
        // chunks.
        connect(s, &QTcpSocket::bytesWritten, s, yaz);
        yaz();
    }
};

// The hex SHA-256 digest, in the form the dosya lines of the information file use.
QByteArray ozet(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    // A missing file reads as "<yok>", which equals none of the expected contents, so the
    // comparison fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

void yaz(const QString &yol, const QByteArray &b)
{
    // Parent folders are created first, so nested paths like lib/veri.txt can be written.
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Everything in the folder but the files themselves: a left-over temporary folder or backup shows.
QStringList artiklar(const QString &klasor)
{
    QStringList l;
    // Subfolders and hidden entries are included, so a leftover anywhere in the tree is found.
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
    // This depends on kok being declared, and so constructed, before it.
    QString program = kok.filePath("program");
    TDenemeSunucusu sunucu;
    // A fresh key pair per test. The first member signs the information file, and the second is
    // given to the updater as the public key.
    std::pair<QByteArray, QByteArray> anahtar = anahtarUret();
    const QByteArray yeniProgram = QByteArray(200000, 'P') + "yeni";
    const QByteArray yeniVeri = "yeni veri\n";

    // The loops call SetUp again before each case. This rewrites the old files and the server
    // bodies that the previous case changed.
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
        a.calisanSurum = QStringLiteral("1.0.0.5");
        return a;
    }

    QString log() const { return QString::fromUtf8(oku(program + "/UPDATE.LOG")); }
};

// A good update replaces both files and leaves nothing behind; a corrupted file, a bad signature
// and a dropped connection replace nothing.
TEST_F(ProgramGuncelleme, AgainstLocalServer)
{
    struct Durum
    {
        const char *ad;
        std::function<void(ProgramGuncelleme &)> hazirla;
        // When this is false, bilgiAl must refuse and guncelle is not called.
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
        // SetUp does not touch kesilecek, so a drop from an earlier case would otherwise carry
        // over.
        sunucu.kesilecek.clear();
        d.hazirla(*this);
        TGuncelleyici g(ayar());
        QString hata;
        const auto b = g.bilgiAl(&hata);
        ASSERT_EQ(b.has_value(), d.bilgiGecerli) << hata.toStdString();
        if (b) {
            EXPECT_EQ(b->surum, "9.0.0.0");
            // The file checks are worth noting. "bozuk dosya" keeps the signed length but fails
            // the hash, while "kısa dosya" fails the size. "değiştirilmiş bilgi" edits the body
            // after signing, so the signature no longer matches.
            EXPECT_EQ(g.guncelle(*b, QStringLiteral("9.0.0.0"), &hata), d.sonuc) << hata.toStdString();
        }
        if (d.sonuc == TSonuc::Tamam) {
            EXPECT_EQ(oku(program + "/velunor"), yeniProgram);
            EXPECT_EQ(oku(program + "/lib/veri.txt"), yeniVeri);
            // The old program stays until the new one has started.
            EXPECT_EQ(oku(program + "/velunor.eski"), "eski program");
            // The backup is checked above before tamamla, because tamamla is expected to remove
            // velunor.eski.
            g.tamamla();
            EXPECT_TRUE(log().contains("Sürüm 9.0.0.0 yerine kondu.")) << log().toStdString();
        } else {
            EXPECT_FALSE(hata.isEmpty());
            EXPECT_EQ(oku(program + "/velunor"), "eski program");
            EXPECT_EQ(oku(program + "/lib/veri.txt"), "eski veri\n");
        }
        // In the good case this also shows that tamamla removed the backup. In the failing cases
        // it shows that no temporary folder was left.
        EXPECT_EQ(artiklar(program), QStringList());
    }
}

// A program in a folder it cannot write (a system package) is not touched.
TEST_F(ProgramGuncelleme, UnwritableFolderReplacesNothing)
{
    TAyar a = ayar();
    // /proc cannot be written, so the folder check must fail before any file is downloaded.
    a.programKlasoru = QStringLiteral("/proc");
    TGuncelleyici g(a);
    EXPECT_FALSE(g.klasorYazilabilir());
    const auto b = g.bilgiAl();
    ASSERT_TRUE(b);
    EXPECT_EQ(g.guncelle(*b), TSonuc::KlasorYazilamaz);
    // Only the information file was requested.
    EXPECT_EQ(sunucu.istekSayisi, 1); // nothing downloaded
}

// Only the version the server asks for, and never one that is not newer than the running one:
// anything else downloads and replaces nothing, and the log says why.
TEST_F(ProgramGuncelleme, OnlyTheRequiredNewerVersion)
{
    struct Durum
    {
        const char *calisan;
        std::optional<QString> istenen;
        TSonuc sonuc;
    } durumlar[] = {
        {"1.0.0.5", QStringLiteral("9.0.0.0"), TSonuc::Tamam},
        {"1.0.0.5", std::nullopt, TSonuc::Tamam},                // "Giriş": any newer one
        {"1.0.0.5", QStringLiteral("9.0.0.1"), TSonuc::SurumUyumsuz}, // the file is not what is asked for
        {"1.0.0.5", QStringLiteral(""), TSonuc::SurumUyumsuz},        // an empty VERSIYON matches nothing
        {"9.0.0.0", std::nullopt, TSonuc::SurumUyumsuz},          // the same version again
        {"9.0.0.7", QStringLiteral("9.0.0.0"), TSonuc::SurumUyumsuz}, // older than the running one
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.calisan) + " <- " + d.istenen.value_or("-").toStdString());
        SetUp();
        // Clearing the log lets each case find its own message. Resetting the counter lets a count
        // of 1 mean that nothing beyond the information file was fetched.
        QFile::remove(program + "/UPDATE.LOG");
        sunucu.istekSayisi = 0;
        TAyar a = ayar();
        a.calisanSurum = QString::fromLatin1(d.calisan);
        TGuncelleyici g(a);
        const auto b = g.bilgiAl();
        ASSERT_TRUE(b);
        QString hata;
        EXPECT_EQ(g.guncelle(*b, d.istenen, &hata), d.sonuc);
        g.tamamla();
        // Successful cases replace the files, so the failure checks below do not apply to them.
        if (d.sonuc == TSonuc::Tamam)
            continue;
        EXPECT_EQ(sunucu.istekSayisi, 1);
        EXPECT_EQ(oku(program + "/velunor"), "eski program");
        // The log line is "Başarısız: " followed by the same text returned in hata.
        EXPECT_TRUE(log().contains(QStringLiteral("Başarısız: ") + hata)) << log().toStdString();
    }
}

// A reply far over the signed size is cut off early, whether the server announces its size or not.
TEST_F(ProgramGuncelleme, OversizedReplyStopsAtTheSignedSize)
{
    for (bool boyutuSoyle : {true, false}) {
        SCOPED_TRACE(boyutuSoyle ? "announced" : "unannounced");
        SetUp();
        sunucu.boyutuSoyle = boyutuSoyle;
        sunucu.gonderilen = 0;
        // A 64 MiB stream is sent for a file signed as 10 bytes.
        sunucu.taskin["lib/veri.txt"] = qint64(64) << 20;
        TGuncelleyici g(ayar());
        const auto b = g.bilgiAl();
        ASSERT_TRUE(b);
        QString hata;
        EXPECT_EQ(g.guncelle(*b, std::nullopt, &hata), TSonuc::DosyaBozuk) << hata.toStdString();
        // Because the server writes only as the client drains, this bound shows the client stopped
        // reading early.
        EXPECT_LT(sunucu.gonderilen, qint64(8) << 20);
        EXPECT_EQ(oku(program + "/velunor"), "eski program");
        EXPECT_EQ(oku(program + "/lib/veri.txt"), "eski veri\n");
        EXPECT_EQ(artiklar(program), QStringList());
    }
}

// Names that mean something in an address arrive as they are.
TEST_F(ProgramGuncelleme, FileNamesArePercentEncoded)
{
    const QByteArray veri = "garip adlar\n";
    // The names contain a space, non-ASCII letters, #, %, =, & and ;.
    const QList<QByteArray> adlar{"alt klasör/a#b.dll", "yüzde%20.txt", "eşit=ve&işareti;.txt"};
    QByteArray m = "VELUNOR-GUNCELLEME 1\nsurum 9.0.0.0\n";
    for (const QByteArray &ad : adlar) {
        m += "dosya " + ozet(veri) + " " + QByteArray::number(veri.size()) + " " + ad + "\n";
        // Server keys are the decoded names. A file is found only if the client encodes each byte
        // so that decoding gives it back unchanged.
        sunucu.dosyalar[ad] = veri;
    }
    sunucu.dosyalar["MOupdate.inf"] = imzala(m, anahtar.first);
    TGuncelleyici g(ayar());
    const auto b = g.bilgiAl();
    ASSERT_TRUE(b);
    QString hata;
    ASSERT_EQ(g.guncelle(*b, std::nullopt, &hata), TSonuc::Tamam) << hata.toStdString();
    g.tamamla();
    for (const QByteArray &ad : adlar)
        EXPECT_EQ(oku(program + "/" + QString::fromUtf8(ad)), veri) << ad.toStdString();
    // The last path segment of the information address is replaced and the query and fragment are
    // dropped. A space becomes %20, # becomes %23 and % becomes %25, while / stays a separator.
    EXPECT_EQ(dosyaAdresi("https://h.example/private/K/MOupdate.inf?x=1#y", "a b/c#d%e.dll").toString(QUrl::FullyEncoded),
              "https://h.example/private/K/a%20b/c%23d%25e.dll");
}

// A correctly signed list that names one path twice is refused before anything is touched, and a
// new program that cannot start gets the old files back.
TEST_F(ProgramGuncelleme, NoFailureLeavesTheFolderWithoutAProgram)
{
    QByteArray m = "VELUNOR-GUNCELLEME 1\nsurum 9.0.0.0\n";
    m += "dosya " + ozet(yeniProgram) + " " + QByteArray::number(yeniProgram.size()) + " velunor\n";
    // Both lines name velunor.
    m += "dosya " + ozet(yeniVeri) + " " + QByteArray::number(yeniVeri.size()) + " velunor\n";
    sunucu.dosyalar["MOupdate.inf"] = imzala(m, anahtar.first);
    {
        TGuncelleyici g(ayar());
        QString hata;
        // bilgiAl refuses the list, and the error names the repeated path.
        EXPECT_FALSE(g.bilgiAl(&hata));
        EXPECT_TRUE(hata.contains("velunor")) << hata.toStdString();
        // The same list handed over directly is refused as well.
        TBilgi b{QStringLiteral("9.0.0.0"), {{"velunor", yeniProgram.size(), QByteArray::fromHex(ozet(yeniProgram))},
                                             {"velunor", yeniVeri.size(), QByteArray::fromHex(ozet(yeniVeri))}}};
        // guncelle repeats the duplicate check itself and downloads nothing.
        EXPECT_EQ(g.guncelle(b, std::nullopt, &hata), TSonuc::DosyaBozuk);
        EXPECT_EQ(sunucu.istekSayisi, 1);
    }
    EXPECT_EQ(oku(program + "/velunor"), "eski program");
    EXPECT_EQ(artiklar(program), QStringList());

    SetUp();
    TKayitliEtkilesim kayit;
    // With programSonucu false, the recorded start of the new program reports failure.
    kayit.programSonucu = false;
    {
        TfrmGuncelleme frm(ayar(), QStringLiteral("9.0.0.0"));
        // calistir downloads and then tries to start the new program once, by its path. The failed
        // start puts the old files back and removes the backups.
        EXPECT_FALSE(frm.calistir());
        ASSERT_EQ(kayit.kayitlar.size(), 1);
        EXPECT_EQ(kayit.kayitlar.first().metin, program + "/velunor");
    }
    EXPECT_EQ(oku(program + "/velunor"), "eski program");
    EXPECT_EQ(oku(program + "/lib/veri.txt"), "eski veri\n");
    EXPECT_EQ(artiklar(program), QStringList());
    EXPECT_TRUE(log().contains("yeni program başlatılamadı")) << log().toStdString();

    // It starts: the new files stay and the backups go.
    kayit.programSonucu = true;
    {
        TfrmGuncelleme frm(ayar(), QStringLiteral("9.0.0.0"));
        EXPECT_TRUE(frm.calistir());
    }
    EXPECT_EQ(oku(program + "/velunor"), yeniProgram);
    EXPECT_EQ(artiklar(program), QStringList());
}

// Relative paths, including subfolders and spaces, are accepted. Parent references, absolute and
// drive paths, tabs, NUL and ? are refused. So are names reused with a different case, paths that
// are both a file and a folder, the .eski and UPDATE.LOG names, an oversized size, a bad digest
// and a non-numeric version.
TEST(GuncellemeBilgisi, RefusesUnsafeOrIncompleteInformation)
{
    const auto [gizli, acik] = anahtarUret();
    // The prefix of a dosya line for the one-byte content "x", to be followed by a path.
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
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "velunor\n" + dosya + "Velunor\n", false}, // one file twice
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "lib\n" + dosya + "lib/x.dll\n", false},   // file and folder
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "ve\tlunor\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + QByteArray("ve\0lunor\n", 9), false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "velunor.eski\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "soru?.dll\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\n" + dosya + "UPDATE.LOG\n", false},
        {"VELUNOR-GUNCELLEME 1\nsurum 2.0.0.0\ndosya " + ozet("x") + " 99999999999 velunor\n", false}, // size
        {"VELUNOR-GUNCELLEME 1\nsurum iki\n" + dosya + "velunor\n", false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.govde.toStdString());
        EXPECT_EQ(bilgiyiCoz(imzala(d.govde, gizli), acik).has_value(), d.gecerli);
    }
    // Unsigned, and a signature line that is not the last line.
    EXPECT_FALSE(bilgiyiCoz(durumlar[0].govde, acik));
    // Anything after the signature line makes the file invalid, even though the signed part is
    // intact.
    EXPECT_FALSE(bilgiyiCoz(imzala(durumlar[0].govde, gizli) + dosya + "ek\n", acik));
}

TEST(GuncellemeBilgisi, VersionsAndAddress)
{
    // Parts are compared as numbers, so 10 is greater than 9. Missing parts count as zero, and an
    // empty version is lower than any real one.
    EXPECT_GT(surumKarsilastir("1.0.0.10", "1.0.0.9"), 0);
    EXPECT_EQ(surumKarsilastir("1.0", "1.0.0.0"), 0);
    EXPECT_LT(surumKarsilastir("", "1.0.0.1"), 0);
    // The address is the base plus private/<name>/MOupdate.inf. An empty base gives an empty
    // address.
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
    // The installation tool is found under the build folder named by VELUNOR_TEST_BIN_DIR.
    const QString arac = qEnvironmentVariable("VELUNOR_TEST_BIN_DIR") + "/tools/velunor-kurulum";
    QProcess p;
    p.start(arac, {"--ini", ini, "--company-web", "https://guncelleme.example.com", "--update-key",
                   QString::fromLatin1(acik.toBase64())});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // This second run must fail and leave the ini from the first run in place, since the checks
    // below read it.
    p.start(arac, {"--ini", ini, "--update-key", "YWJj"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1); // not a 32-byte key: the file stays as it was

    TProperties ayarlar(ini);
    // guncellemeyiKur fills the global Guncelleme::ayar from the ini. The key comes from the tool,
    // and the address is built from CompanyWeb and CompanyBr.
    guncellemeyiKur(ayarlar);
    EXPECT_EQ(Guncelleme::ayar().acikAnahtar, acik);
    EXPECT_EQ(Guncelleme::ayar().bilgiAdresi, "https://guncelleme.example.com/private/" + ayarlar.CompanyBr + "/MOupdate.inf");
    // An empty setting is installed, so later tests do not inherit this key and address.
    Guncelleme::kur({});
}

} // namespace
