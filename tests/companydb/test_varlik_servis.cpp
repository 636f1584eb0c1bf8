// The presence service as a process: what TB_ONLINE and ap_OnlineMusteri show for real links on
// loopback, what garbage does to it, silent links, and a burst of links.
#include "app/SurecYardimcisi.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <vector>

namespace {

// The company key passed to ap_OnlineMusteri; the service's rows are found under it, and another
// key finds none.
const QString Sirket = QStringLiteral(VELUNOR_COMPANY_KEY);

class VarlikServisi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The file does not exist yet; the inserts below rely on openEmbedded giving it the
        // company tables.
        m_dosya = m_dir.filePath(QStringLiteral("sirket.db"));
        m_db = CompanyDb::openEmbedded(m_dosya);
        // Two customers, one with a dotted code, and P1, which is both a customer's PLASIYER_KODU
        // and a representative in TB_PLASIYER.
        executeSql(*m_db, QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU) VALUES "
                                         "('C001', 'Yılmaz Oto', 'P1'), ('120.01.001', 'Demir Yedek Parça', 'P2')"));
        executeSql(*m_db, QStringLiteral("INSERT INTO TB_PLASIYER (PLASIYER_GIRIS_KODU, PLASIYER_ADI, PLSKODU) "
                                         "VALUES ('P1', 'Ayşe Kaya', 'P1')"));
    }

    void TearDown() override
    {
        // A service still running after a failed assertion is killed, so no process outlives the
        // test holding the temporary file.
        if (m_servis.state() != QProcess::NotRunning) {
            m_servis.kill();
            m_servis.waitForFinished(10000);
        }
    }

    // Starts the service on a free port; false when it does not say where it listens.
    bool baslat(const QStringList &ek = {})
    {
        // The service's standard error goes straight to the test's own, while standard output
        // stays readable for its first line.
        m_servis.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Port 0 lets the system choose a free port; the service reports the one it got on its
        // first output line.
        m_servis.start(surec::programYolu(QStringLiteral("tools/varlik"), QStringLiteral("velunor-varlik")),
                       QStringList{QStringLiteral("--company"), m_dosya, QStringLiteral("--listen"),
                                   QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0")} +
                           ek);
        const QString satir = surec::satirOku(m_servis);
        if (!satir.startsWith(QStringLiteral("Dinleniyor ")))
            return false;
        m_port = quint16(satir.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(':'), -1).toUInt());
        return m_port != 0;
    }

    std::unique_ptr<QTcpSocket> baglan(const QByteArray &gonderilen = {})
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QStringLiteral("127.0.0.1"), m_port);
        // A failed connect is recorded but the socket is still returned, so callers check its
        // state themselves where it matters.
        EXPECT_TRUE(s->waitForConnected(10000));
        // Data is written and flushed right after connecting; an empty argument only opens the
        // link.
        if (!gonderilen.isEmpty()) {
            s->write(gonderilen);
            s->flush();
        }
        return s;
    }

    qint64 satirSayisi()
    {
        // Counts every row in TB_ONLINE, whatever its company key.
        return openQuery(*m_db, QStringLiteral("SELECT COUNT(*) AS N FROM TB_ONLINE")).asInteger(QStringLiteral("N"));
    }

    // Rows written by the service arrive once a second; bounded wait for a condition.
    bool bekle(const std::function<bool()> &kosul, int ms = 30000) { return QTest::qWaitFor(kosul, ms); }
    // Polls until the count equals n or time runs out; qWaitFor keeps processing events meanwhile,
    // so the test's sockets keep working.
    bool satirSayisiOlur(qint64 n, int ms = 30000) { return bekle([&] { return satirSayisi() == n; }, ms); }

    TRecordSet onlineMusteri(const QVariant &plasiyer, const QVariant &sirket)
    {
        return openQuery(*m_db, QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"),
                         {{QStringLiteral("PLASIYERKODU"), plasiyer}, {QStringLiteral("COMPANY"), sirket}});
    }

    // True once the service has closed the link within ten seconds; a link still open after that
    // counts as not closed.
    static bool kapandi(QTcpSocket &s)
    {
        return QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; }, 10000);
    }

    QTemporaryDir m_dir;
    QString m_dosya;
    std::unique_ptr<TConnection> m_db;
    QProcess m_servis;
    quint16 m_port = 0;
};

TEST_F(VarlikServisi, DuyurulanlarListelenirKopanlarSilinir)
{
    // A row a previous run left behind goes when the service starts.
    executeSql(*m_db, QStringLiteral("INSERT INTO TB_ONLINE (SIRKET, BAGLANTI_NO, KULLANICI_KODU, TERMINAL_NO, VERSIYON, "
                                     "IP_ADRES, BAGLANMA_ZAMANI, SON_PING) VALUES (:S, 7, 'ESKI', 1, '1', '10.0.0.9', "
                                     "GETDATE(), GETDATE())"),
               {{QStringLiteral("S"), Sirket}});
    // One second early, so a UTIME written in the same second as the start still passes EXPECT_GE.
    const QDateTime basla = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(baslat());
    // The leftover row must be gone before any link opens.
    ASSERT_TRUE(satirSayisiOlur(0));

    // An announcement is code, ".t" terminal, ".v" version and CRLF; a code may itself hold dots,
    // and the representative also sends PNG after it.
    auto musteri = baglan("C001.t2.v1.0.0.1\r\n");
    auto noktali = baglan("120.01.001.t3.v1.0.0.12\r\n");
    auto temsilci = baglan("P1.t1.v1.0.0.1\r\nPNG\r\n");
    ASSERT_TRUE(satirSayisiOlur(3));

    // Searches since the link opened count; the activity minutes are those of the last one.
    executeSql(*m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS TB_ARAMA (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "ZAMANI DATETIME DEFAULT CURRENT_TIMESTAMP, KULLID VARCHAR(35), TERMINALNO INTEGER, "
                                     "KISIT1 VARCHAR(250), SONUC INTEGER, AKTIFSURE FLOAT)"));
    const QString simdi = QDateTime::currentDateTime().addSecs(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // With searches stamped a second ahead: C001 on terminal 2 gets SORGU_SAYISI 2, the 'c001' and
    // 'C001' rows, and AKTIF_SURE 4.5; the 2001 row and the terminal 5 row do not count.
    executeSql(*m_db, QStringLiteral("INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE) VALUES "
                                     "('2001-01-01 10:00:00', 'C001', 2, 'eski', 1, 99), "
                                     "(:Z, 'c001', 2, 'a', 1, 3.5), (:Z, 'C001', 2, 'b', 1, 4.5), "
                                     "(:Z, 'C001', 5, 'baska terminal', 1, 8)"),
               {{QStringLiteral("Z"), simdi}});

    TRecordSet r = onlineMusteri(QVariant(), QVariant(Sirket));
    ASSERT_EQ(r.recordCount(), 3);
    struct Beklenen
    {
        const char *kod, *isim;
        int terminal;
        const char *versiyon;
        int sorgu;
        double aktif;
    };
    // Rows come ordered by cari_kod: "120.01.001", then "C001", then "P1"; P1's name comes from
    // TB_PLASIYER, since P1 is no customer.
    const Beklenen beklenen[] = {{"120.01.001", "Demir Yedek Parça", 3, "1.0.0.12", 0, 0},
                                 {"C001", "Yılmaz Oto", 2, "1.0.0.1", 2, 4.5},
                                 {"P1", "Ayşe Kaya", 1, "1.0.0.1", 0, 0}};
    for (const Beklenen &b : beklenen) {
        SCOPED_TRACE(b.kod);
        // Stops the loop instead of reading past the last row if fewer rows came back.
        ASSERT_TRUE(r.recNo() < r.recordCount());
        EXPECT_EQ(r.asString(QStringLiteral("cari_kod")), QString::fromUtf8(b.kod));
        EXPECT_EQ(r.asString(QStringLiteral("cari_isim")), QString::fromUtf8(b.isim));
        EXPECT_EQ(r.asString(QStringLiteral("UIP")), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(r.asInteger(QStringLiteral("UTERM")), b.terminal);
        EXPECT_EQ(r.asString(QStringLiteral("UVERSIYON")), QString::fromUtf8(b.versiyon));
        EXPECT_EQ(r.asInteger(QStringLiteral("SORGU_SAYISI")), b.sorgu);
        EXPECT_DOUBLE_EQ(r.asFloat(QStringLiteral("AKTIF_SURE")), b.aktif);
        const QDateTime utime = r.asDateTime(QStringLiteral("UTIME"));
        EXPECT_GE(utime, basla);
        EXPECT_LE(utime, QDateTime::currentDateTime());
        EXPECT_TRUE(r.value(QStringLiteral("PERIOD")).toTime().isValid());
        r.next();
    }

    // A representative sees his own customers; another company key sees nobody.
    r = onlineMusteri(QStringLiteral("P1"), QVariant(Sirket));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.asString(QStringLiteral("cari_kod")), QStringLiteral("C001"));
    EXPECT_EQ(onlineMusteri(QVariant(), QStringLiteral("Baska")).recordCount(), 0);

    // The same terminal announcing from the same address again replaces its old link.
    const qint64 eskiNo =
        openQuery(*m_db, QStringLiteral("SELECT BAGLANTI_NO FROM TB_ONLINE WHERE KULLANICI_KODU = 'C001'")).cell(0, 0).toLongLong();
    // Same code, terminal 2 and address as before, with a new version: the old socket must be
    // closed and its row replaced by one with a new BAGLANTI_NO, keeping three rows.
    auto yeniden = baglan("C001.t2.v1.0.0.2\r\n");
    EXPECT_TRUE(kapandi(*musteri));
    EXPECT_TRUE(bekle([&] {
        const TRecordSet t = openQuery(*m_db, QStringLiteral("SELECT BAGLANTI_NO, VERSIYON FROM TB_ONLINE "
                                                             "WHERE KULLANICI_KODU = 'C001'"));
        return t.recordCount() == 1 && t.asInteger(QStringLiteral("BAGLANTI_NO")) != eskiNo &&
               t.asString(QStringLiteral("VERSIYON")) == QStringLiteral("1.0.0.2");
    }));
    EXPECT_EQ(satirSayisi(), 3);

    // A closed link goes from the list.
    noktali->disconnectFromHost();
    // The disconnect must remove exactly that customer's row.
    ASSERT_TRUE(satirSayisiOlur(2));
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT COUNT(*) AS N FROM TB_ONLINE WHERE KULLANICI_KODU = '120.01.001'"))
                  .asInteger(QStringLiteral("N")),
              0);

    // Stopping the service takes its rows with it.
    m_servis.terminate();
    // terminate() sends SIGTERM; the service must exit with code 0 and remove all its rows on the
    // way out.
    ASSERT_TRUE(m_servis.waitForFinished(30000));
    EXPECT_EQ(m_servis.exitCode(), 0);
    EXPECT_EQ(satirSayisi(), 0);
}

TEST_F(VarlikServisi, BozukSatirlarYazilmazCopGonderenKapatilir)
{
    ASSERT_TRUE(baslat());
    // A 300-character code followed by a valid terminal and version.
    const QByteArray uzun = QByteArray(300, 'A') + ".t1.v1.0.0.1\r\n";
    // Each socket sends one bad line only; none of these may be written, and none of their links
    // may be closed.
    const QByteArray kotuler[] = {
        "merhaba\r\n",
        "C001.tX.v1.0.0.1\r\n",     // terminal not a number
        "C001.t1.v\r\n",            // no version
        ".t1.v1.0.0.1\r\n",         // no code
        "C001.v1.0.0.1.t2\r\n",     // parts reversed
        "C001.t1.v1.0.0.1 beta\r\n", // version with more than numbers
        "\xff\xfe.t1.v1.0.0.1\r\n", // not UTF-8
        QByteArray("C0\x01" "1.t1.v1.0.0.1\r\n"),
        uzun,
    };
    std::vector<std::unique_ptr<QTcpSocket>> soketler;
    for (const QByteArray &k : kotuler)
        soketler.push_back(baglan(k));

    // Three bad lines in a row, or a stream without line ends, close the link.
    auto cop = baglan("a\r\nb\r\nc\r\n");
    // 4096 bytes without any line end must close the link.
    auto satirsiz = baglan(QByteArray(4096, 'x'));
    // Bad lines followed by a good one, a line in two pieces and empty lines are fine.
    auto duzelen = baglan("a\r\nb\r\n\r\nC003.t1.v1.0.0.1\r\n");
    // The announcement is sent in two writes 50 ms apart; the service must join the halves into
    // one line.
    auto parcali = baglan("C004.t1");
    QTest::qWait(50);
    parcali->write(".v1.0.0.1\r\n");
    parcali->flush();
    auto iyi = baglan("C002.t1.v1.0.0.1\r\n");

    EXPECT_TRUE(kapandi(*cop));
    EXPECT_TRUE(kapandi(*satirsiz));
    // Only C002, C003 and C004 may be written; nothing from a bad line.
    ASSERT_TRUE(satirSayisiOlur(3));
    const TRecordSet r = openQuery(*m_db, QStringLiteral("SELECT KULLANICI_KODU FROM TB_ONLINE ORDER BY 1"));
    EXPECT_EQ(r.cell(0, 0).toString(), QStringLiteral("C002"));
    EXPECT_EQ(r.cell(1, 0).toString(), QStringLiteral("C003"));
    EXPECT_EQ(r.cell(2, 0).toString(), QStringLiteral("C004"));
    // Every socket that sent a single bad line stays connected, and the service keeps running.
    for (const auto &s : soketler)
        EXPECT_EQ(s->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(m_servis.state(), QProcess::Running);
}

TEST_F(VarlikServisi, SessizBaglantiDusurulur)
{
    // With --timeout 1 and nothing sent after the announcement, the service must close the link
    // and delete its row.
    ASSERT_TRUE(baslat({QStringLiteral("--timeout"), QStringLiteral("1")}));
    auto sessiz = baglan("C001.t1.v1.0.0.1\r\n");
    ASSERT_TRUE(satirSayisiOlur(1));
    EXPECT_TRUE(kapandi(*sessiz));
    EXPECT_TRUE(satirSayisiOlur(0));
}

TEST_F(VarlikServisi, BinlerceBaglanti)
{
    // Each link is a descriptor on this side too.
    rlimit r{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &r), 0);
    // The soft limit is raised to the hard limit so this process can hold its many sockets; the
    // limit is read again in case the raise failed.
    if (r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
        getrlimit(RLIMIT_NOFILE, &r);
    }
    // At most 1500 links, leaving 200 descriptors spare: a soft limit of 1024 gives 824, 4096
    // gives 1500, and 300 or less falls back to 100.
    const int n = int(std::min<rlim_t>(1500, r.rlim_cur > 300 ? r.rlim_cur - 200 : 100));
    ASSERT_TRUE(baslat());

    std::vector<std::unique_ptr<QTcpSocket>> soketler;
    soketler.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Codes B00000, B00001 and so on, padded to five digits, all distinct, so the distinct
        // count must equal n.
        soketler.push_back(baglan(QStringLiteral("B%1.t1.v1.0.0.1\r\n").arg(i, 5, 10, QLatin1Char('0')).toUtf8()));
        ASSERT_EQ(soketler.back()->state(), QAbstractSocket::ConnectedState) << i;
    }
    ASSERT_TRUE(satirSayisiOlur(n, 60000));
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT COUNT(DISTINCT KULLANICI_KODU) AS N FROM TB_ONLINE"))
                  .asInteger(QStringLiteral("N")),
              n);

    // abort() drops each link at once without a graceful close; every row must still go and the
    // service must keep running.
    for (auto &s : soketler)
        s->abort();
    EXPECT_TRUE(satirSayisiOlur(0, 60000));
    EXPECT_EQ(m_servis.state(), QProcess::Running);
}

} // namespace
