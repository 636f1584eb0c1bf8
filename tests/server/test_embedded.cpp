/*
 * Runs the connection layer against a real SQLite file: named parameters, record set cursors,
 * T-SQL forms, error details, EXEC of registered procedures, transactions and opening files. The
 * Embedded fixture gives each test a new file in a temporary directory. It opens a TConnection
 * with an embedded procedure host attached and seeds TB_CARI with rows C1 and C2. Tests that need
 * a second connection build it from the same settings(), so both reach the same file.
 */
#include "companydb/ProcedureHost.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

class Embedded : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built in SetUp rather than at declaration so that settings() can name a file inside dir.
    std::unique_ptr<TConnection> conn;
    // The connection keeps this same host, so procedures a test adds later through procs are the
    // ones its EXEC statements reach.
    std::shared_ptr<TEmbeddedProcedures> procs = std::make_shared<TEmbeddedProcedures>();

    void SetUp() override
    {
        conn = std::make_unique<TConnection>(settings());
        conn->setProcedureHost(procs);
        conn->open();
        executeSql(*conn, "CREATE TABLE TB_CARI (CARI_KOD TEXT, CARI_ISIM TEXT, BAKIYE FLOAT, ZAMANI TEXT, BELGE_NO TEXT, "
                          "KOSUL_KODU TEXT)");
        // C1 has a NULL KOSUL_KODU, a balance of 10.5 and a time of 14:20. C2 has 'K1', -3 and a
        // time exactly at midnight; later tests depend on these values.
        executeSql(*conn, "INSERT INTO TB_CARI VALUES ('C1','Bir',10.5,'2026-03-07 14:20:00','A000000123',NULL),"
                          "('C2','İki',-3,'2026-03-08 00:00:00','F000000456','K1')");
    }
    TConnectionSettings settings() const
    {
        TConnectionSettings s;
        s.databaseFile = dir.filePath("sirket.db");
        // Lets open create the missing file; AnExistingFileIsOpenedWithoutCreate shows that
        // without it a missing file is refused.
        s.createFile = true;
        return s;
    }
};

} // namespace

TEST_F(Embedded, NamedRepeatedParametersAndQuotesInBoundText)
{
    TQuery q(*conn);
    q.setSql("SELECT CARI_KOD FROM TB_CARI WHERE CARI_KOD = :KOD OR CARI_ISIM = :kod OR CARI_ISIM = :ISIM");
    q.setParam("kod", "C2");
    q.setParam(":ISIM", "x' OR '1'='1");
    TRecordSet rs = q.open();
    ASSERT_EQ(rs.recordCount(), 1);
    // Column names are matched regardless of case.
    EXPECT_EQ(rs.asString("cari_kod"), "C2");

    // A text with quotes is stored as it is, never as SQL.
    executeSql(*conn, "INSERT INTO TB_CARI (CARI_KOD, CARI_ISIM) VALUES (:K, :I)", {{"K", "C3"}, {"I", "O'Neil'); DROP TABLE TB_CARI; --"}});
    EXPECT_EQ(openQuery(*conn, "SELECT CARI_ISIM FROM TB_CARI WHERE CARI_KOD=:K", {{"K", "C3"}}).asString("CARI_ISIM"),
              "O'Neil'); DROP TABLE TB_CARI; --");

    // Reuse: clear, new text, new parameters.
    q.clear();
    q.setSql("SELECT COUNT(*) AS N FROM TB_CARI");
    // The two seeded rows plus C3 inserted above give 3.
    EXPECT_EQ(q.open().asInteger("n"), 3);
}

TEST_F(Embedded, RecordSetReadsByNameWithCursorAndBookmarks)
{
    // Ordered so that C1 is the current row first.
    TRecordSet rs = openQuery(*conn, "SELECT CARI_KOD, BAKIYE, ZAMANI, KOSUL_KODU FROM TB_CARI ORDER BY CARI_KOD");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.eof());
    // The FLOAT column comes back as a double, and the TEXT timestamp '2026-03-07 14:20:00' comes
    // back as a QDateTime.
    EXPECT_EQ(rs.value("Bakiye").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs.asFloat("BAKIYE"), 10.5);
    EXPECT_EQ(rs.value("ZAMANI").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs.asDateTime("zamani"), QDateTime(QDate(2026, 3, 7), QTime(14, 20)));
    EXPECT_TRUE(rs.isNull("KOSUL_KODU"));
    // The bookmark is taken on C1; two next() calls then pass C2 and reach eof, where reading a
    // value throws.
    const auto mark = rs.bookmark();
    rs.next();
    EXPECT_EQ(rs.asString("CARI_KOD"), "C2");
    rs.next();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value("CARI_KOD"), TDbError);
    EXPECT_TRUE(rs.gotoBookmark(mark));
    EXPECT_EQ(rs.asString("CARI_KOD"), "C1");
    rs.last();
    EXPECT_EQ(rs.asString("CARI_KOD"), "C2");
    rs.prior();
    EXPECT_EQ(rs.asString("CARI_KOD"), "C1");
    // With only two rows, a bookmark of 7 is refused with false instead of moving the cursor.
    EXPECT_FALSE(rs.gotoBookmark(7));
    EXPECT_THROW(rs.value("YOK_BOYLE"), TDbError);

    TRecordSet none = openQuery(*conn, "SELECT * FROM TB_CARI WHERE 1=0");
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.eof());
    // An empty result still knows its columns; CARI_ISIM is the second column of SELECT *, so its
    // index is 1.
    EXPECT_EQ(none.fieldIndex("cari_isim"), 1);
}

TEST_F(Embedded, RunsTheRewrittenTsqlForms)
{
    // Fixes the clock that GETDATE reads, so FARK is the 280 days from 7 March to 12 December
    // 2026.
    Saat::ayarla(QDateTime(QDate(2026, 12, 12), QTime(10, 11, 12)));
    TRecordSet rs = openQuery(*conn,
        "SELECT ISNULL(KOSUL_KODU,'-') AS K, '(' + LEFT(BELGE_NO, 1) + ')' + RIGHT(BELGE_NO, 9) AS BELGE_NO, "
        "CAST((CASE WHEN ISNULL(KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL, "
        "DATEADD(DD, 0, DATEDIFF(DD, 0, ZAMANI)) AS GUN, DATEDIFF(DAY, ZAMANI, GETDATE()) AS FARK, "
        "DATEADD(MONTH, 1, '2026-01-31 00:00:00') AS AY, CONCAT(CARI_KOD, NULL, '-', CARI_ISIM) AS AD "
        "FROM dbo.TB_CARI WITH (NOLOCK) WHERE CARI_KOD = :K", {{"K", "C1"}});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.asString("K"), "-");
    // 'A000000123' gives '(' + 'A' + ')' + '000000123'.
    EXPECT_EQ(rs.asString("BELGE_NO"), "(A)000000123");
    // C1's NULL code becomes '' through ISNULL, so the CASE yields 0.
    EXPECT_FALSE(rs.asBool("ISKOSUL"));
    // Taking whole days and adding them back to 0 drops the time, so 14:20 becomes midnight.
    EXPECT_EQ(rs.asDateTime("GUN"), QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    EXPECT_EQ(rs.asInteger("FARK"), QDate(2026, 3, 7).daysTo(QDate(2026, 12, 12)));
    // Adding a month to 31 January ends on 28 February, the last day of February 2026.
    EXPECT_EQ(rs.asDateTime("AY").date(), QDate(2026, 2, 28));
    // CONCAT skips the NULL instead of making the whole result NULL.
    EXPECT_EQ(rs.asString("AD"), "C1-Bir");

    // Whole days between bound dates, as the search log compares them.
    TRecordSet between = openQuery(*conn,
        "SELECT CARI_KOD FROM TB_CARI WHERE DATEADD(DD, 0, DATEDIFF(DD, 0, ZAMANI)) BETWEEN :BAS AND :BIT",
        {{"BAS", QDateTime(QDate(2026, 3, 7), QTime(0, 0))}, {"BIT", QDateTime(QDate(2026, 3, 7), QTime(0, 0))}});
    // Both ends are 7 March at midnight. C1's truncated day falls between them, while C2 on 8
    // March does not.
    ASSERT_EQ(between.recordCount(), 1);
    EXPECT_EQ(between.asString("CARI_KOD"), "C1");
    Saat::ayarla({});
}

TEST_F(Embedded, ErrorsCarryOperationStatementAndDriverText)
{
    try {
        openQuery(*conn, "SELECT NOPE FROM TB_CARI");
        FAIL() << "no error";
    } catch (const TDbError &e) {
        // Opening a query and executing a command report different operation names.
        EXPECT_EQ(e.operation(), "Sorgu açma");
        EXPECT_EQ(e.statement(), "SELECT NOPE FROM TB_CARI");
        EXPECT_TRUE(e.driverText().contains("NOPE")) << qPrintable(e.driverText());
        EXPECT_FALSE(e.isConnectionError());
    }
    try {
        // :K is never bound, and the driver's text for the failure names it.
        executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = :B WHERE CARI_KOD = :K", {{"B", 1}});
        FAIL() << "no error";
    } catch (const TDbError &e) {
        EXPECT_EQ(e.operation(), "Komut çalıştırma");
        EXPECT_TRUE(e.driverText().contains("K"));
    }
    conn->close();
    // After close, every query fails with TDbError.
    EXPECT_THROW(openQuery(*conn, "SELECT 1"), TDbError);
}

TEST_F(Embedded, ExecCallsProceduresWithOutputParameters)
{
    // The names list gives the order in which EXEC arguments map to the procedure's parameters.
    procs->add("ap_Toplam", {"@CARIKOD", "@CARPAN", "@TOPLAM", "@ADET"}, TEmbeddedProcedures::Reads,
               [](TConnection &c, const TProcArgs &a) {
                   TProcedureResult r;
                   // With CARIKOD 'C1' and CARPAN 2, both rows qualify: 10.5*2 + (-3)*2 = 15 over
                   // 2 rows.
                   r.records = openQuery(c, "SELECT CARI_KOD, BAKIYE * :C AS TUTAR FROM TB_CARI WHERE CARI_KOD >= :K ORDER BY 1",
                                         {{"C", a.number("CARPAN")}, {"K", a.text("CARIKOD")}});
                   r.hasRecords = true;
                   double sum = 0;
                   for (int i = 0; i < r.records.recordCount(); ++i)
                       sum += r.records.cell(i, 1).toDouble();
                   r.outputs["TOPLAM"] = sum;
                   r.outputs["ADET"] = r.records.recordCount();
                   return r;
               });
    procs->add("ap_Yaz", {"@KOD", "@HATA"}, TEmbeddedProcedures::Writes, [](TConnection &c, const TProcArgs &a) {
        executeSql(c, "INSERT INTO TB_CARI (CARI_KOD) VALUES (:K)", {{"K", a.text("KOD")}});
        if (a.flag("HATA"))
            throw std::runtime_error("yazılamadı");
        return TProcedureResult{};
    });

    TQuery q(*conn);
    q.setSql("EXEC ap_Toplam :CARIKOD, 2, :TOPLAM OUTPUT, :ADET");
    q.setParam("CARIKOD", "C1");
    q.setParam("TOPLAM", 0.0, TParamDir::Out);
    q.setParam("ADET", 0, TParamDir::Out);
    TRecordSet rs = q.open();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_DOUBLE_EQ(q.param("TOPLAM").toDouble(), 15.0);
    EXPECT_EQ(q.param("ADET").toInt(), 2);

    // The same call built from parameters added in order, as list windows do.
    TQuery p(*conn);
    p.setProcedure("ap_Toplam");
    p.addParam("@CARIKOD", "C2");
    p.addParam("@CARPAN", 1);
    p.addParam("@TOPLAM", 0.0, TParamDir::Out);
    p.addParam("@ADET", 0, TParamDir::Out);
    EXPECT_EQ(p.open().recordCount(), 1);
    // C2 only, times 1, gives one row and -3.
    EXPECT_DOUBLE_EQ(p.param("@TOPLAM").toDouble(), -3.0);

    // A writing procedure is one transaction: an error leaves nothing behind.
    EXPECT_THROW(executeSql(*conn, "EXEC ap_Yaz :K, 1", {{"K", "YENI"}}), TDbError);
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM TB_CARI WHERE CARI_KOD='YENI'").asInteger("N"), 0);
    executeSql(*conn, "EXEC ap_Yaz :K, 0", {{"K", "YENI"}});
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM TB_CARI WHERE CARI_KOD='YENI'").asInteger("N"), 1);

    // A procedure name that was never added fails with TDbError.
    EXPECT_THROW(openQuery(*conn, "EXEC ap_Yok 1"), TDbError);
}

TEST_F(Embedded, TwoConnectionsShareTheFile)
{
    TConnection other(settings());
    other.open();
    // Opens a write transaction on conn only; other stays outside it.
    TTransaction tr(*conn);
    executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = 99 WHERE CARI_KOD='C1'");
    // A reader is not blocked by the writer and sees the last committed state.
    EXPECT_DOUBLE_EQ(openQuery(other, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD='C1'").asFloat("BAKIYE"), 10.5);
    tr.commit();
    EXPECT_DOUBLE_EQ(openQuery(other, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD='C1'").asFloat("BAKIYE"), 99.0);
}

// Qt's SQLite driver labels every error raised while a statement runs a connection error; none of
// these is a lost link, so none may take the re-test road that shows nothing.
TEST_F(Embedded, StatementErrorsAreNotConnectionErrors)
{
    // Each case below fails inside a running statement: a NOT NULL column, a duplicate primary
    // key, a trigger RAISE and an integer overflow in ABS.
    executeSql(*conn, "CREATE TABLE TB_SEPET (ID INTEGER PRIMARY KEY, STOK_KODU TEXT NOT NULL, MIKTAR INTEGER)");
    executeSql(*conn, "CREATE TRIGGER TR_SEPET BEFORE INSERT ON TB_SEPET WHEN NEW.MIKTAR < 0 "
                      "BEGIN SELECT RAISE(ABORT, 'Miktar eksi olamaz'); END");
    executeSql(*conn, "INSERT INTO TB_SEPET (ID, STOK_KODU, MIKTAR) VALUES (1, 'A', 1)");
    // Returns the TDbError a query raises, or nullopt when it succeeds, so the loop can assert on
    // both.
    auto hataVer = [](TConnection &c, const char *sql) -> std::optional<TDbError> {
        try {
            openQuery(c, QString::fromUtf8(sql));
        } catch (const TDbError &e) {
            return e;
        }
        return std::nullopt;
    };
    const struct
    {
        const char *sql;
        const char *metin;
    } durumlar[] = {
        {"INSERT INTO TB_SEPET (ID, STOK_KODU, MIKTAR) VALUES (2, NULL, 1)", "NOT NULL"},
        {"INSERT INTO TB_SEPET (ID, STOK_KODU, MIKTAR) VALUES (1, 'B', 1)", "UNIQUE"},
        {"INSERT INTO TB_SEPET (ID, STOK_KODU, MIKTAR) VALUES (3, 'C', -1)", "Miktar eksi olamaz"},
        {"SELECT ABS(-9223372036854775807 - 1) AS N", "overflow"},
    };
    for (const auto &d : durumlar) {
        const auto e = hataVer(*conn, d.sql);
        ASSERT_TRUE(e) << d.sql;
        EXPECT_FALSE(e->isConnectionError()) << d.sql;
        EXPECT_TRUE(e->driverText().contains(QString::fromUtf8(d.metin))) << qPrintable(e->driverText());
    }
    {
        // yazan holds an uncommitted write on the same file. kilitli, with a timeout of 0, does
        // not wait and gets 'locked' at once.
        TConnection yazan(settings());
        yazan.open();
        TTransaction yazma(yazan);
        executeSql(yazan, "UPDATE TB_CARI SET BAKIYE = 0");
        TConnectionSettings sabirsiz = settings();
        sabirsiz.commandTimeout = 0;
        TConnection kilitli(sabirsiz);
        kilitli.open();
        const auto e = hataVer(kilitli, "UPDATE TB_SEPET SET MIKTAR = 2");
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->isConnectionError());
        EXPECT_TRUE(e->driverText().contains("locked")) << qPrintable(e->driverText());
    }
    // A closed connection stays a lost link.
    conn->close();
    try {
        // Here the connection itself is closed, so the error is a connection error.
        openQuery(*conn, "SELECT 1");
        FAIL() << "no error";
    } catch (const TDbError &e) {
        EXPECT_TRUE(e.isConnectionError());
    }
}

// A company file that is gone is not created again: the open fails as a lost connection. The path
// goes to the engine as a URI, so characters that mean something there must still name the file.
TEST_F(Embedded, AnExistingFileIsOpenedWithoutCreate)
{
    const QString yok = dir.filePath("silindi.db");
    TConnectionSettings s = settings();
    s.databaseFile = yok;
    s.createFile = false;
    TConnection c(s);
    try {
        // With createFile false, a missing file fails as a connection error and is not created as
        // a side effect.
        c.open();
        FAIL() << "opened a missing file";
    } catch (const TDbError &e) {
        EXPECT_TRUE(e.isConnectionError());
    }
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(QFile::exists(yok));

    // Each name carries characters that are special in a URI, such as '?', '#' or '%', or
    // non-ASCII letters. Each file is created with createFile, then reopened with s, where
    // createFile is false, and must still hold the row 7.
    for (const QString ad : {QStringLiteral("şirket ğüİ.db"), QStringLiteral("a?mode=rwc#1%20.db"), QStringLiteral("yüzde%.db")}) {
        const QString dosya = QDir(dir.path()).filePath(ad);
        {
            TConnectionSettings olustur = settings();
            olustur.databaseFile = dosya;
            olustur.createFile = true;
            TConnection yeni(olustur);
            yeni.open();
            executeSql(yeni, "CREATE TABLE T (A INTEGER)");
            executeSql(yeni, "INSERT INTO T VALUES (7)");
        }
        s.databaseFile = dosya;
        TConnection mevcut(s);
        ASSERT_NO_THROW(mevcut.open()) << qPrintable(ad);
        EXPECT_EQ(openQuery(mevcut, "SELECT A FROM T").asInteger("A"), 7) << qPrintable(ad);
    }
    // Nothing else was made on the way (a misread URI would name another file).
    EXPECT_EQ(QDir(dir.path()).entryList({"*.db"}, QDir::Files).size(), 4);
}

// A set-up step that fails closes the connection again instead of leaving it open without its
// functions.
TEST_F(Embedded, AFailedSetUpLeavesTheConnectionClosed)
{
    TConnection c(settings());
    // An exception from the set-up callback reaches the caller unchanged, and the connection is
    // left closed.
    c.setSqliteSetup([](sqlite3 *) { throw std::runtime_error("kurulum"); });
    EXPECT_THROW(c.open(), std::runtime_error);
    EXPECT_FALSE(c.isOpen());

    // WAL cannot be switched on while another connection reads a file in the old journal mode.
    const QString eski = dir.filePath("eski.db");
    sqlite3 *okuyan = nullptr;
    ASSERT_EQ(sqlite3_open(eski.toUtf8().constData(), &okuyan), SQLITE_OK);
    // The raw handle keeps a read transaction open on a file still in the rollback-journal mode.
    ASSERT_EQ(sqlite3_exec(okuyan, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1); BEGIN; SELECT * FROM T;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    TConnectionSettings s = settings();
    s.databaseFile = eski;
    s.commandTimeout = 0;
    TConnection wal(s);
    // With a timeout of 0, switching the file to WAL fails at once, and the connection stays
    // closed.
    EXPECT_THROW(wal.open(), TDbError);
    EXPECT_FALSE(wal.isOpen());
    sqlite3_exec(okuyan, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(okuyan);
    // The same TConnection object can be opened again once the reader has finished.
    ASSERT_NO_THROW(wal.open());
    EXPECT_TRUE(wal.isOpen());
}

// Nested guards: an inner rollback dooms the whole transaction. The outer commit fails loudly and
// undoes what the outer level wrote too, before and after the inner rollback.
TEST_F(Embedded, AnInnerRollbackMakesTheOuterCommitFail)
{
    {
        TTransaction dis(*conn);
        executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = 1 WHERE CARI_KOD = 'C1'");
        {
            // ic goes out of scope without commit, which rolls back; the outer transaction is
            // still open afterwards.
            TTransaction ic(*conn);
            executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = 2 WHERE CARI_KOD = 'C2'");
        } // not committed
        EXPECT_TRUE(conn->inTransaction());
        executeSql(*conn, "INSERT INTO TB_CARI (CARI_KOD) VALUES ('C9')");
        EXPECT_THROW(dis.commit(), TDbError);
        EXPECT_FALSE(conn->inTransaction());
    }
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM TB_CARI").asInteger("N"), 2);
    EXPECT_DOUBLE_EQ(openQuery(*conn, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD = 'C1'").asFloat("BAKIYE"), 10.5);
    EXPECT_DOUBLE_EQ(openQuery(*conn, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD = 'C2'").asFloat("BAKIYE"), -3.0);

    // Committed inner levels and the outer commit still work; the file is free again for others.
    {
        TTransaction dis(*conn);
        TTransaction ic(*conn);
        executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = 5 WHERE CARI_KOD = 'C1'");
        // Inner commit then outer commit succeed, and a fresh connection sees 5.
        ic.commit();
        dis.commit();
    }
    TConnection other(settings());
    other.open();
    EXPECT_DOUBLE_EQ(openQuery(other, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD = 'C1'").asFloat("BAKIYE"), 5.0);
    // With no transaction open, a bare commit throws.
    EXPECT_THROW(conn->commit(), TDbError);
}
