// The error handler's roads, the error window's report, saving and mailing it.
#include "common/HataBildirimi.h"
#include "common/HataYonetimi.h"
#include "common/KayitliEtkilesim.h"
#include "common/THataIsleyici.h"
#include "common/TMailSend.h"
#include "common/TfrmHata.h"
#include "common/TfrmHataAciklama.h"
#include "common/Yardimci.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Just enough SMTP for one client at a time: greeting, EHLO, AUTH PLAIN/LOGIN, MAIL, RCPT, DATA,
// QUIT. Runs on the test's thread; the error window pumps events while it sends.
class TDenemeSmtp : public QObject
{
public:
    // With authReddet set, every AUTH exchange ends in 535 instead of 235, but the rest of the
    // dialogue still runs, so a client that ignores the refusal could still reach DATA.
    explicit TDenemeSmtp(bool authReddet = false)
        : m_reddet(authReddet)
    {
        // Port 0 lets the system pick a free loopback port, which port() reads back, so parallel
        // or repeated runs never fight over a fixed number.
        m_sunucu.listen(QHostAddress::LocalHost, 0);
        // Each accepted socket resets m_durum to Komut, and that state belongs to the server
        // rather than the socket, which is why only one client at a time works. The 220 greeting
        // goes out at once because an SMTP client waits for it before sending EHLO.
        connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_sunucu.nextPendingConnection()) {
                m_durum = Durum::Komut;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                // The socket deletes itself after the peer disconnects, whether the peer sent QUIT
                // or dropped the line.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                s->write("220 deneme ESMTP\r\n");
            }
        });
    }

    // serverPort() is 0 when the listen failed, so a test would then send to port 0 and see a
    // failed mail rather than a crash.
    quint16 port() const { return m_sunucu.serverPort(); }

    // These are what the tests read after a send. The AUTH fields hold decoded bytes, kimden and
    // alicilar hold the raw command arguments such as "<a@b>", and veri holds the DATA body with
    // dot-stuffing undone and CRLF line ends.
    QByteArray kullanici, sifre, kimden, veri;
    QList<QByteArray> alicilar;
    // This is set only when the lone "." that ends DATA arrives, so an aborted or refused session
    // leaves it false.
    bool teslimAlindi = false;

private:
    // This tells what the next line is: a command, the PLAIN credentials, the LOGIN user or
    // password, or a line of the message body.
    enum class Durum { Komut, AuthPlain, AuthKullanici, AuthSifre, Veri };

    // canReadLine keeps a half-received line in the socket's buffer until a later readyRead
    // completes it. readLine keeps the newline, so chop removes two bytes for CRLF and one for a
    // bare LF.
    void oku(QTcpSocket *s)
    {
        while (s->canReadLine()) {
            QByteArray satir = s->readLine();
            satir.chop(satir.endsWith("\r\n") ? 2 : 1);
            isle(s, satir);
        }
    }

    // Both PLAIN and LOGIN end here, and either result returns to Komut.
    void authSonucu(QTcpSocket *s)
    {
        s->write(m_reddet ? "535 5.7.8 Authentication failed\r\n" : "235 2.7.0 Accepted\r\n");
        m_durum = Durum::Komut;
    }

    // A PLAIN payload is authzid NUL authcid NUL password. For example "\0u\0p" splits into ["",
    // "u", "p"], giving user "u" and password "p". Any other shape leaves the fields untouched but
    // is still answered.
    void plain(QTcpSocket *s, const QByteArray &b64)
    {
        const QList<QByteArray> p = QByteArray::fromBase64(b64).split('\0');
        if (p.size() == 3) {
            kullanici = p[1];
            sifre = p[2];
        }
        authSonucu(s);
    }

    // Lines that belong to an AUTH step or to DATA are consumed first and return. Only in Komut is
    // the line parsed as a command.
    void isle(QTcpSocket *s, const QByteArray &satir)
    {
        switch (m_durum) {
        case Durum::AuthPlain:
            plain(s, satir);
            return;
        case Durum::AuthKullanici:
            kullanici = QByteArray::fromBase64(satir);
            s->write("334 UGFzc3dvcmQ6\r\n");
            m_durum = Durum::AuthSifre;
            return;
        case Durum::AuthSifre:
            sifre = QByteArray::fromBase64(satir);
            authSonucu(s);
            return;
        case Durum::Veri:
            // A lone "." ends DATA. A client doubles a leading dot in the body, so "..x" is stored
            // as ".x", while a line such as ".x" is kept unchanged.
            if (satir == ".") {
                teslimAlindi = true;
                s->write("250 2.0.0 Queued\r\n");
                m_durum = Durum::Komut;
            } else {
                // Lines are rejoined with CRLF so baslik and the tests can find the header block
                // by the first "\r\n\r\n".
                veri += (satir.startsWith("..") ? satir.mid(1) : satir) + "\r\n";
            }
            return;
        case Durum::Komut:
            break;
        }
        // Verbs are four letters and compared without regard to case. The AUTH branches test the
        // longer prefix because both variants start with "AUTH".
        const QByteArray komut = satir.left(4).toUpper();
        if (komut == "EHLO") {
            // "250-" marks continuation lines and the final "250 " ends the reply. Both PLAIN and
            // LOGIN are offered, so the client may choose either.
            s->write("250-deneme\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
        } else if (komut == "HELO" || komut == "RSET" || komut == "NOOP") {
            s->write("250 OK\r\n");
        } else if (satir.toUpper().startsWith("AUTH PLAIN")) {
            // mid(10) skips the ten characters of "AUTH PLAIN". If text remains, it is an initial
            // response on the same line; if nothing remains, the server sends an empty 334
            // challenge and waits for the payload.
            const QByteArray ir = satir.mid(10).trimmed();
            if (ir.isEmpty()) {
                s->write("334 \r\n");
                m_durum = Durum::AuthPlain;
            } else {
                plain(s, ir);
            }
        } else if (satir.toUpper().startsWith("AUTH LOGIN")) {
            // The two 334 replies are the LOGIN exchange's fixed base64 prompts. The client's next
            // two lines are base64 user and password.
            s->write("334 VXNlcm5hbWU6\r\n");
            m_durum = Durum::AuthKullanici;
        } else if (komut == "MAIL") {
            // mid(10) drops "MAIL FROM:", so "MAIL FROM:<hata@x>" stores "<hata@x>", which is what
            // the mail test compares.
            kimden = satir.mid(10);
            s->write("250 OK\r\n");
        } else if (komut == "RCPT") {
            // mid(8) drops "RCPT TO:", and each recipient is appended in the order sent.
            alicilar.append(satir.mid(8));
            s->write("250 OK\r\n");
        } else if (komut == "DATA") {
            s->write("354 End data with <CR><LF>.<CR><LF>\r\n");
            m_durum = Durum::Veri;
        } else if (komut == "QUIT") {
            s->write("221 Bye\r\n");
            // After the 221 reply the socket closes, and its disconnected signal then deletes it.
            s->disconnectFromHost();
        } else {
            s->write("502 Not implemented\r\n");
        }
    }

    QTcpServer m_sunucu;
    bool m_reddet;
    Durum m_durum = Durum::Komut;
};

// Only the header block before the first blank line is searched, and left(-1) makes that the whole
// message when there is no blank line. Lines are split on LF, so each keeps its CR, which
// trimmed() removes. For example, "To: <a>\r\n\r\nx" with ad "To" gives "<a>". The first match
// wins, folded continuation lines are not joined, and a missing header gives an empty array.
QByteArray baslik(const QByteArray &mesaj, const QByteArray &ad)
{
    for (const QByteArray &s : mesaj.left(mesaj.indexOf("\r\n\r\n")).split('\n'))
        if (s.startsWith(ad + ": "))
            return s.mid(ad.size() + 2).trimmed();
    return {};
}

// Each test gets a fresh directory, a frozen clock so timestamps compare exactly, and no active
// window, so the form name stays empty unless a test sets one.
class Hata : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dizin.isValid());
        // This instant appears as "12.03.2024 10:15:30" in the log lines, the window's time field
        // and the saved report.
        Saat::ayarla(QDateTime(QDate(2024, 3, 12), QTime(10, 15, 30)));
        QApplication::setActiveWindow(nullptr);
    }
    void TearDown() override
    {
        Saat::ayarla(QDateTime());
        // Clearing the installed handler keeps a later test from reporting into this test's
        // handler, whose callbacks capture locals that no longer exist.
        HataYonetimi::kur({});
    }

    // A window as the handler shows it, for the button tests.
    void pencereHazirla(TfrmHata &frm, const THataPostaAyarlari &posta = {})
    {
        // The arguments are the sender class, exception class, title, version and description. The
        // description carries CRLF breaks and a "<" so the report tests can check line handling
        // and HTML escaping.
        frm.hataAyarla(QStringLiteral("QPushButton"), QStringLiteral("TDbError"), QStringLiteral("Velunor - Pirendo"),
                       QStringLiteral("1.0.0.1"),
                       QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nSorgu açma: a < b"));
        frm.setOturum({QStringLiteral("Işık Otomotiv"), QStringLiteral("120.01.001"), QStringLiteral("Demir & Oğulları")});
        // The lambda captures the settings by value, so they stay valid after the caller's
        // temporary is gone.
        frm.setPostaAyarlari([posta] { return posta; });
        frm.show();
    }

    // This points at the fake loopback server with TLS off, which the settings test shows is the
    // only case that sends without TLS. The non-ASCII password checks that AUTH carries its UTF-8
    // bytes.
    THataPostaAyarlari postaAyari(quint16 port) const
    {
        THataPostaAyarlari p;
        p.sunucu = QStringLiteral("127.0.0.1");
        p.port = port;
        p.kullanici = QStringLiteral("hata@velunor.test");
        p.sifre = QStringLiteral("gizli şifre");
        p.alici = QStringLiteral("destek@velunor.test");
        p.tls = false;
        return p;
    }

    QTemporaryDir dizin;
    // The tests script and read the window's dialogs through this object: dosyaSec supplies the
    // next chosen file, kaydetmeler lists save dialogs and mesajlar lists messages shown.
    TKayitliEtkilesim kayit;
};

} // namespace

// HataKontrol decides from the message text alone whether an error means a lost connection, and it
// gives the same answer for a std::runtime_error and for a TDbError carrying that text.
TEST(HataKontrolu, TellsLostConnectionsFromOtherErrors)
{
    const struct
    {
        const char *mesaj;
        bool baglanti;
    } durumlar[] = {
        {"Parametre nesnesi hatalı tanımlanmış.", true},
        {"[DBNETLIB][ConnectionWrite (send()).]General network error.", true},
        {"Bağlantı başarısız oldu", true},
        {"Socket Error # 10053", true},
        {"Read error: Socket Error # 10054 Connection reset by peer", true},
        {"[FreeTDS][SQL Server]Communication link failure QODBC: Unable to execute statement", true},
        {"[Microsoft][ODBC Driver 17 for SQL Server]TCP Provider: An existing connection was forcibly closed", true},
        {"[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist", true},
        {"[FreeTDS][SQL Server]Write to the server failed", true},
        // The comparison is case-sensitive, and a busy or wrong statement is no lost link.
        {"socket error # 10054", false},
        {"database is locked", false},
        {"Invalid object name 'TB_YOK'.", false},
        {"Query timeout expired", false},
    };
    for (const auto &d : durumlar) {
        EXPECT_EQ(HataKontrol(std::runtime_error(d.mesaj)), d.baglanti) << d.mesaj;
        EXPECT_EQ(HataKontrol(TDbError("Sorgu açma", "SELECT 1", QString::fromUtf8(d.mesaj))), d.baglanti) << d.mesaj;
    }
    // The fourth TDbError argument marks the error as a connection error whatever its text says.
    EXPECT_TRUE(HataKontrol(TDbError("Sorgu açma", "SELECT 1", "bilinmeyen sürücü metni", true)));
}

// What looks like a lost link is re-tested. A failed re-test takes its own road (no error window
// on top of it); a re-test that succeeds means the statement failed on a live connection, and the
// error is shown. Neither disappears from the log.
TEST_F(Hata, ConnectionErrorsAreRetestedAndShownWhenTheLinkHeld)
{
    QStringList sira;
    int pencere = 0;
    bool baglantiVar = false;
    // Of the five callbacks, only the two given here record anything. Each connection error calls
    // bekleyeniKapat and then baglantiKontrol, in that order.
    THataIsleyici isleyici(nullptr, {.bekleyeniKapat = [&] { sira << "bekle"; },
                                     .baglantiKontrol = [&] { sira << "kontrol"; return baglantiVar; },
                                     .oturum = {}, .postaAyarlari = {}, .bitir = {}});
    isleyici.setLogDosyasi(dizin.filePath("velunor.log"));
    isleyici.kur();
    // A 0 ms timer fires whenever the event loop runs, including inside the error window's modal
    // loop. It rejects any TfrmHata it finds, so bildir returns and each window is counted.
    QTimer nobet;
    QObject::connect(&nobet, &QTimer::timeout, [&] {
        if (auto *frm = qobject_cast<TfrmHata *>(QApplication::activeModalWidget())) {
            ++pencere;
            frm->reject();
        }
    });
    nobet.start(0);

    HataYonetimi::bildir(std::runtime_error("Socket Error # 10054"));
    HataYonetimi::bildir(TDbError("Sorgu açma", "SELECT 1", "[FreeTDS][SQL Server]Communication link failure"));
    // Both errors look like a lost link and the re-test fails, so each produces one "bekle",
    // "kontrol" pair and no window.
    EXPECT_EQ(sira, (QStringList{"bekle", "kontrol", "bekle", "kontrol"}));
    EXPECT_EQ(pencere, 0);

    baglantiVar = true;
    HataYonetimi::bildir(TDbError("Komut çalıştırma", "INSERT", "sürücü metni", true));
    // The flagged error is re-tested, the connection answers, and the error is shown once.
    EXPECT_EQ(pencere, 1);

    QFile log(isleyici.logDosyasi());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // The log fields are time, active form name, an empty third field, exception class and
    // message. A TDbError logs its operation and driver text but not its SQL.
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "12.03.2024 10:15:30 :  :  : std::runtime_error : Socket Error # 10054\n"
              "12.03.2024 10:15:30 :  :  : TDbError : Sorgu açma: [FreeTDS][SQL Server]Communication link failure\n"
              "12.03.2024 10:15:30 :  :  : TDbError : Komut çalıştırma: sürücü metni\n");
    EXPECT_TRUE(kayit.kayitlar.isEmpty());
}

// A write the embedded database refuses (constraint, trigger, lock, overflow) reaches the log and
// the error window through the real handler, whose re-test reopens the real connection.
TEST_F(Hata, AFailedWriteOnTheEmbeddedDatabaseIsLoggedAndShown)
{
    // This is a file database created in the test directory. The UNIQUE column, the NOT NULL
    // column and the trigger give three distinct refusals.
    TConnectionSettings ayar;
    ayar.databaseFile = dizin.filePath("sirket.db");
    ayar.createFile = true;
    TConnection db(ayar);
    db.open();
    executeSql(db, "CREATE TABLE TB_SEPET (STOK_KODU TEXT NOT NULL UNIQUE, MIKTAR INTEGER)");
    executeSql(db, "CREATE TRIGGER TR_SEPET BEFORE INSERT ON TB_SEPET WHEN NEW.MIKTAR < 0 "
                   "BEGIN SELECT RAISE(ABORT, 'Miktar eksi olamaz'); END");
    executeSql(db, "INSERT INTO TB_SEPET VALUES ('A', 1)");

    int kontrol = 0;
    // The re-test reopens the real connection, but the final check expects zero calls, proving
    // that none of these write errors is taken for a lost link.
    THataIsleyici isleyici(nullptr, {.bekleyeniKapat = {},
                                     .baglantiKontrol =
                                         [&] {
                                             ++kontrol;
                                             db.close();
                                             db.open();
                                             return db.isOpen();
                                         },
                                     .oturum = {}, .postaAyarlari = {}, .bitir = {}});
    isleyici.setLogDosyasi(dizin.filePath("velunor.log"));
    isleyici.kur();
    QStringList pencereler;
    QTimer nobet;
    QObject::connect(&nobet, &QTimer::timeout, [&] {
        if (auto *frm = qobject_cast<TfrmHata *>(QApplication::activeModalWidget())) {
            pencereler << frm->memHATA->toPlainText();
            frm->reject();
        }
    });
    nobet.start(0);

    // The four writes fail in turn on the duplicate key 'A', on NULL into the NOT NULL column, on
    // the trigger's abort for a negative amount, and on ABS of the smallest 64-bit integer, which
    // has no positive counterpart.
    const char *yazmalar[] = {
        "INSERT INTO TB_SEPET VALUES ('A', 2)",
        "INSERT INTO TB_SEPET VALUES (NULL, 2)",
        "INSERT INTO TB_SEPET VALUES ('B', -1)",
        "UPDATE TB_SEPET SET MIKTAR = ABS(-9223372036854775807 - 1)",
    };
    for (const char *sql : yazmalar) {
        try {
            executeSql(db, QString::fromUtf8(sql));
            ADD_FAILURE() << "no error: " << sql;
        } catch (const std::exception &e) {
            HataYonetimi::bildir(e);
        }
    }
    // One window per failed write, each holding the driver's own wording.
    ASSERT_EQ(pencereler.size(), 4);
    EXPECT_TRUE(pencereler[0].contains("UNIQUE")) << qPrintable(pencereler[0]);
    EXPECT_TRUE(pencereler[1].contains("NOT NULL")) << qPrintable(pencereler[1]);
    EXPECT_TRUE(pencereler[2].contains("Miktar eksi olamaz")) << qPrintable(pencereler[2]);
    EXPECT_TRUE(pencereler[3].contains("overflow")) << qPrintable(pencereler[3]);
    QFile log(isleyici.logDosyasi());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList satirlar = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(satirlar.size(), 4);
    // The driver text follows the operation name directly, so the UNIQUE refusal starts right
    // after "Komut çalıştırma: ".
    EXPECT_TRUE(satirlar[0].contains(" : TDbError : Komut çalıştırma: UNIQUE")) << qPrintable(satirlar[0]);
    EXPECT_EQ(kontrol, 0);
    // Only the first row remains, so none of the refused writes left a row behind.
    EXPECT_EQ(openQuery(db, "SELECT COUNT(*) AS N FROM TB_SEPET").asInteger("N"), 1);
}

// The main window is the handler's parent: its title becomes the report title and the error
// window's parent. The button is passed as the sender, and its class name fills the sender field.
TEST_F(Hata, OtherErrorsAreLoggedAndShown)
{
    QWidget anaPencere;
    anaPencere.setWindowTitle(QStringLiteral("Velunor - Pirendo"));
    QWidget aktifForm;
    aktifForm.setObjectName(QStringLiteral("frmSepet"));
    QPushButton dugme;

    int bekle = 0, kontrol = 0, bitir = 0;
    THataIsleyici isleyici(&anaPencere,
                           {.bekleyeniKapat = [&] { ++bekle; },
                            .baglantiKontrol = [&] { ++kontrol; return true; },
                            .oturum = [] { return THataOturumBilgisi{"Pirendo", "120.01.001", "Demir Yedek Parça"}; },
                            .postaAyarlari = {},
                            .bitir = [&] { ++bitir; }});
    isleyici.setLogDosyasi(dizin.filePath("velunor.log"));
    isleyici.kur();

    // First with no active form (empty form name, all separators kept), then with one; the
    // first window continues, the second ends the program.
    struct Gorulen
    {
        QString zaman, baslik, sinif, gonderen, versiyon, aciklama, ebeveyn;
    };
    QList<Gorulen> gorulen;
    // This takes a pointer to the button to press and queues a 0 ms call before bildir, which the
    // window's modal loop then runs. The call reads every field and then clicks that button.
    auto pencereyiOku = [&](QPushButton *TfrmHata::*dugmeSec) {
        QTimer::singleShot(0, qApp, [&, dugmeSec] {
            auto *frm = qobject_cast<TfrmHata *>(QApplication::activeModalWidget());
            if (!frm) {
                ADD_FAILURE() << "no error window";
                return;
            }
            gorulen.append({frm->edtZAMAN->text(), frm->edtBASLIK->text(), frm->edtSINIF->text(),
                            frm->edtGONDEREN->text(), frm->edtVersiyon->text(), frm->memHATA->toPlainText(),
                            frm->parentWidget() ? frm->parentWidget()->windowTitle() : QString()});
            (frm->*dugmeSec)->click();
        });
    };

    // "Devam" lets the program go on; the exit button at 380 is what calls bitir.
    pencereyiOku(&TfrmHata::btnDEVAM);
    // The message holds a newline. The log line turns it into a space, while the window keeps it
    // as a line break.
    HataYonetimi::bildir(std::invalid_argument("Geçersiz tutar\nsatır 2"), &dugme);

    aktifForm.show();
    // With an active form, its object name fills the log's second field, "frmSepet".
    QApplication::setActiveWindow(&aktifForm);
    pencereyiOku(&TfrmHata::btnExit);
    HataYonetimi::bildir(TDbError("Sorgu açma", "SELECT X FROM T", "no such column: X"));

    QFile log(isleyici.logDosyasi());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "12.03.2024 10:15:30 :  :  : std::invalid_argument : Geçersiz tutar satır 2\n"
              "12.03.2024 10:15:30 : frmSepet :  : TDbError : Sorgu açma: no such column: X\n");

    ASSERT_EQ(gorulen.size(), 2);
    EXPECT_EQ(gorulen[0].zaman, "12.03.2024 10:15:30");
    EXPECT_EQ(gorulen[0].baslik, "Velunor - Pirendo");
    EXPECT_EQ(gorulen[0].sinif, "std::invalid_argument");
    EXPECT_EQ(gorulen[0].gonderen, "QPushButton");
    // The version shown comes from ProgramVersiyonu, not from any field of the error.
    EXPECT_EQ(gorulen[0].versiyon, ProgramVersiyonu());
    EXPECT_EQ(gorulen[0].aciklama, "DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \nGeçersiz tutar\nsatır 2");
    EXPECT_EQ(gorulen[0].ebeveyn, "Velunor - Pirendo");
    EXPECT_EQ(gorulen[1].sinif, "TDbError");
    EXPECT_EQ(gorulen[1].gonderen, "");
    // bekleyeniKapat runs for every report, baglantiKontrol never runs because neither error is a
    // connection error, and only the exit button calls bitir.
    EXPECT_EQ(bekle, 2);
    EXPECT_EQ(kontrol, 0);
    EXPECT_EQ(bitir, 1);
}

TEST_F(Hata, SaveWritesTheReportOrKeepsTheWindowWhenCancelled)
{
    TfrmHata frm;
    pencereHazirla(frm);

    // No file is scripted, so the save dialog returns nothing. The window stays open, and the
    // dialog is still recorded once.
    frm.btnKAYDET->click(); // the dialog is cancelled
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(kayit.kaydetmeler().size(), 1);

    const QString yol = dizin.filePath("rapor");
    kayit.dosyaSec({yol});
    // The scripted path has no extension, so ".html" is added. A successful save accepts and
    // closes the window.
    frm.btnKAYDET->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    QFile f(yol + ".html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray veri = f.readAll();
    // The file starts with the three-byte UTF-8 byte order mark, which is removed before the text
    // is compared.
    ASSERT_TRUE(veri.startsWith("\xEF\xBB\xBF"));
    veri.remove(0, 3);
    const QStringList beklenen = {
        "<html>",
        "<Title>Hata Bildirim Raporu</Title>",
        "<Body style=\"font-family: verdana;\">",
        "<Center>",
        "<H4>ZEQ Yazılım",
        "<br>Hata Bildirim Raporu<br><H4>",
        "<HR Style=\"Color: Red;\">",
        "<Table Width=\"100%\">",
        "<TR>",
        "<TD Width='17%'><b>Program Türü",
        "<TD Style=\"Color: Navy;\"><b>Işık Otomotiv Müşteri Velunor<b>",
        "<TR>",
        "<TR>",
        "<TD Width='17%'><b>Hata Alan Müşteri<b>",
        "<TD Style=\"Color: Navy;\"><b>120.01.001 - Demir &amp; Oğulları<b>",
        "<TR>",
        "<TR>",
        "<TD Width='17%'><b>Program Versiyonu",
        "<TD Style=\"Color: Navy;\"><b>1.0.0.1<b>",
        "<TR>",
        "<TD><b>Tarih",
        "<TD Style=\"Color: Navy;\"><B>12.03.2024 10:15:30",
        "<TR>",
        "<TD><b>Başlık<TD>",
        "Velunor - Pirendo",
        "<TR>",
        "<TD><b>Sınf Adı<TD>",
        "TDbError",
        "<TR>",
        "<TD><b>Hatayı oluşturan<TD>",
        "QPushButton",
        "<TR>",
        "<TD><b>Hata açıklaması<TD>",
        "DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nSorgu açma: a &lt; b",
        "</Table>",
        "<BR><HR Style=\"Color: navy;\"> ",
        "</Center>",
        "</Body>",
        "</html>",
    };
    // Fixing the count at 39 ties this list to the mail test, which expects 39 report line ends
    // plus the description's two.
    ASSERT_EQ(beklenen.size(), 39);
    EXPECT_EQ(frm.raporOlustur(), beklenen);
    // The file is the same list joined with CRLF plus a final CRLF. "&" and "<" are escaped, while
    // the description's own CRLFs stay inside one entry.
    EXPECT_EQ(QString::fromUtf8(veri), beklenen.join("\r\n") + "\r\n");
    EXPECT_TRUE(kayit.mesajlar().isEmpty());
}

TEST_F(Hata, MailArrivesWithSubjectCharsetAndHtmlBody)
{
    TDenemeSmtp smtp;
    TfrmHata frm;
    pencereHazirla(frm, postaAyari(smtp.port()));

    // The click sends synchronously. The window pumps events while sending, so the fake server on
    // this same thread can answer.
    frm.btnPOSTA->click();

    ASSERT_EQ(kayit.mesajlar(), QStringList{"Hata başarıyla gönderildi"});
    // A successful send shows one message of type 0 and closes the window. The failure test
    // expects type 2 instead.
    EXPECT_EQ(kayit.son()->mesajTuru, 0);
    EXPECT_FALSE(frm.isVisible());
    ASSERT_TRUE(smtp.teslimAlindi);
    EXPECT_EQ(smtp.kullanici, "hata@velunor.test");
    EXPECT_EQ(smtp.sifre, QString("gizli şifre").toUtf8());
    EXPECT_EQ(smtp.kimden, "<hata@velunor.test>");
    EXPECT_EQ(smtp.alicilar, QList<QByteArray>{"<destek@velunor.test>"});

    const QByteArray &m = smtp.veri;
    // Subject and sender name are RFC 2047 B-encoded words in iso-8859-9, so the expected values
    // are those raw bytes base64-wrapped, not UTF-8.
    EXPECT_EQ(baslik(m, "Subject"), "=?iso-8859-9?B?" + QByteArray("Hata Kayd\xFD").toBase64() + "?=");
    EXPECT_EQ(baslik(m, "From"),
              "=?iso-8859-9?B?" + QByteArray("I\xFE\xFDk Otomotiv - Velunor").toBase64() + "?= <hata@velunor.test>");
    EXPECT_EQ(baslik(m, "To"), "<destek@velunor.test>");
    EXPECT_EQ(baslik(m, "Content-Type"), "text/html; charset=iso-8859-9");
    EXPECT_EQ(baslik(m, "Content-Transfer-Encoding"), "base64");
    EXPECT_FALSE(baslik(m, "Date").isEmpty());

    // The body starts after the first blank line. Its base64 is wrapped over CRLF-ended lines,
    // which are joined before decoding.
    QByteArray govde = m.mid(m.indexOf("\r\n\r\n") + 4);
    govde.replace("\r\n", "");
    const QByteArray html = QByteArray::fromBase64(govde);
    EXPECT_TRUE(html.startsWith("<html>\r\n<Title>Hata Bildirim Raporu</Title>\r\n")) << html.left(80).constData();
    EXPECT_TRUE(html.contains("<TD Style=\"Color: Navy;\"><b>I\xFE\xFDk Otomotiv M\xFC\xFEteri Velunor<b>\r\n"));
    EXPECT_TRUE(html.contains("<TD Style=\"Color: Navy;\"><b>120.01.001 - Demir &amp; O\xF0ullar\xFD<b>\r\n"));
    EXPECT_TRUE(html.endsWith("</html>\r\n"));
    // The 39 report lines each end in CRLF, and the description adds two more of its own, giving
    // 41.
    EXPECT_EQ(html.count("\r\n"), 39 + 2); // the description holds two line breaks of its own
}

TEST_F(Hata, FailedMailKeepsTheWindowAndSaysSo)
{
    for (const bool kapaliPort : {false, true}) {
        SCOPED_TRACE(kapaliPort ? "closed port" : "authentication refused");
        // Clearing the recorded interactions keeps the second pass's messages apart from the first
        // pass's.
        kayit.temizle();
        TDenemeSmtp smtp(/*authReddet=*/true);
        quint16 port = smtp.port();
        if (kapaliPort) {
            // The temporary listener is destroyed at the end of this block, leaving a port that
            // was just freed and is almost surely closed, so the connection is refused. In the
            // other pass the server answers but refuses AUTH.
            QTcpServer gecici;
            gecici.listen(QHostAddress::LocalHost, 0);
            port = gecici.serverPort();
        }
        TfrmHata frm;
        pencereHazirla(frm, postaAyari(port));

        frm.btnPOSTA->click();

        // Either failure shows the same message with type 2, leaves the window open for another
        // try, and delivers nothing.
        EXPECT_EQ(kayit.mesajlar(), QStringList{"Hata gönderilemedi"});
        EXPECT_EQ(kayit.son()->mesajTuru, 2);
        EXPECT_TRUE(frm.isVisible());
        EXPECT_FALSE(smtp.teslimAlindi);
    }
}

// Everything but the password comes from the ini file's "Posta" group; the password is passed in.
// "H" reads as TLS off, and PostaAlicilari splits the recipient list on ";" and trims each
// address.
TEST(HataPostasi, SettingsFromTheFileAndTlsOnlyOffOnLoopback)
{
    QTemporaryDir dizin;
    const QString ini = dizin.filePath("Ayarlar.ini");
    {
        QSettings s(ini, QSettings::IniFormat);
        s.beginGroup("Posta");
        s.setValue("Sunucu", "posta.example.com");
        s.setValue("Port", "2525");
        s.setValue("Kullanici", "hata@example.com");
        s.setValue("Alici", "destek@example.com; yedek@example.com");
        s.setValue("TLS", "H");
    }
    const THataPostaAyarlari p = HataPostaAyarlariOku(ini, "sır");
    EXPECT_EQ(p.sunucu, "posta.example.com");
    EXPECT_EQ(p.port, 2525);
    EXPECT_EQ(p.kullanici, "hata@example.com");
    EXPECT_EQ(p.sifre, "sır");
    EXPECT_EQ(PostaAlicilari(p.alici), (QStringList{"destek@example.com", "yedek@example.com"}));
    EXPECT_FALSE(p.tls);
    // A missing file gives the defaults, port 587 and TLS on.
    EXPECT_EQ(HataPostaAyarlariOku(dizin.filePath("yok.ini"), {}).port, 587);
    EXPECT_TRUE(HataPostaAyarlariOku(dizin.filePath("yok.ini"), {}).tls);

    const struct
    {
        const char *sunucu;
        bool tls;
        bool kullanilir;
    } durumlar[] = {
        {"127.0.0.1", false, false}, {"localhost", false, false}, {"::1", false, false},
        {"127.0.0.1", true, true},   {"posta.example.com", false, true}, {"10.0.0.5", false, true},
    };
    for (const auto &d : durumlar) {
        THataPostaAyarlari a;
        a.sunucu = d.sunucu;
        a.tls = d.tls;
        EXPECT_EQ(TMailSend(a, {}).tlsKullanilir(), d.kullanilir) << d.sunucu << " " << d.tls;
    }
}

// Either button closes the explanation window. tekrarDenenecek is true only after the retry
// button.
TEST(HataAciklama, RetryAndCancelGiveTheirResult)
{
    for (const bool tekrar : {true, false}) {
        TfrmHataAciklama frm;
        frm.hataAyarla("Cari kart bulunamadı: 120.01.999");
        EXPECT_EQ(frm.windowTitle(), "Hata Açıklama Ekranı");
        // The explanation text is shown read-only, exactly as given to hataAyarla.
        EXPECT_TRUE(frm.memHATAACK->isReadOnly());
        EXPECT_EQ(frm.memHATAACK->toPlainText(), "Cari kart bulunamadı: 120.01.999");
        frm.show();
        (tekrar ? frm.btnTekrarDene : frm.btnIptal)->click();
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.tekrarDenenecek(), tekrar);
    }
}
