// The ODBC road, exercised for real through the SQLite ODBC driver.
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

namespace {
// Uses a literal connection string for the SQLite ODBC driver instead of building one from fields.
TConnectionSettings odbcSettings(const QString &file)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.odbcConnectionString = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file);
    return s;
}
} // namespace

// With no literal string, the text is built from the fields.
TEST(Odbc, BuildsTheSqlServerConnectionString)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.user = "sa";
    s.database = "SIRKET";
    s.host = "10.0.0.5";
    s.port = 1433;
    // The ';' and '}' force braces around the password, with '}' doubled: p;w}d becomes {p;w}}d}.
    s.password = "p;w}d";
    s.applicationName = connectionApplicationName("120.01.001", 3, "1.0.0.1");
    s.driver = "FreeTDS";
    // The FreeTDS driver gets SERVER and PORT separately, plus TDS_Version and ClientCharset.
    EXPECT_EQ(odbcConnectionString(s),
              "DRIVER={FreeTDS};UID=sa;DATABASE=SIRKET;SERVER=10.0.0.5;PORT=1433;PWD={p;w}}d};"
              "APP=120.01.001.t3.v1.0.0.1;TDS_Version=7.4;ClientCharset=UTF-8;");
    s.driver = "ODBC Driver 17 for SQL Server";
    s.password = "plain";
    // Other drivers get 'host,port' in SERVER and no FreeTDS keys; a plain password stays without
    // braces.
    EXPECT_EQ(odbcConnectionString(s),
              "DRIVER={ODBC Driver 17 for SQL Server};UID=sa;DATABASE=SIRKET;SERVER=10.0.0.5,1433;PWD=plain;"
              "APP=120.01.001.t3.v1.0.0.1;");
}

TEST(Odbc, NamedParametersReadByNameAndErrors)
{
    QTemporaryDir dir;
    TConnection conn(odbcSettings(dir.filePath("odbc.db")));
    conn.open();
    ASSERT_TRUE(conn.isOpen());
    executeSql(conn, "CREATE TABLE TB_STOK (STOK_KODU TEXT, FIYAT FLOAT, ADET INTEGER)");
    TQuery ins(conn);
    ins.setSql("INSERT INTO TB_STOK VALUES (:KOD, :FIYAT, :ADET)");
    // Prices become 10.25, 20.5 and 30.75, and each insert reports 1 row affected; the quote in
    // O'KOD is bound as data.
    const QStringList codes = {"FRN-10234-K", "FLT-2001-A", "O'KOD"};
    for (int i = 0; i < codes.size(); ++i) {
        ins.setParam("KOD", codes[i]);
        ins.setParam("FIYAT", 10.25 * (i + 1));
        ins.setParam("ADET", i);
        EXPECT_EQ(ins.execute(), 1);
    }
    // Matches FRN-10234-K (10.25) and O'KOD (30.75); ordering by price puts FRN first.
    TRecordSet rs = openQuery(conn, "SELECT stok_kodu, fiyat FROM TB_STOK WHERE STOK_KODU = :K OR STOK_KODU = :K2 ORDER BY FIYAT",
                              {{"K", "O'KOD"}, {"K2", "FRN-10234-K"}});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.asString("STOK_KODU"), "FRN-10234-K");
    EXPECT_DOUBLE_EQ(rs.asFloat("Fiyat"), 10.25);
    rs.next();
    EXPECT_EQ(rs.asString("STOK_KODU"), "O'KOD");

    try {
        openQuery(conn, "SELECT YOK FROM TB_STOK");
        FAIL() << "no error";
    } catch (const TDbError &e) {
        EXPECT_EQ(e.operation(), "Sorgu açma");
        EXPECT_FALSE(e.driverText().isEmpty());
        EXPECT_EQ(e.statement(), "SELECT YOK FROM TB_STOK");
    }
}

TEST(Odbc, AMissingDriverIsAConnectionError)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    // A driver name that no driver manager knows.
    s.odbcConnectionString = "DRIVER={Velunor Yok Boyle Surucu};Database=x;";
    TConnection conn(s);
    try {
        conn.open();
        FAIL() << "opened";
    } catch (const TDbError &e) {
        // Reported as a connection failure under the operation name 'Bağlantı', and the connection
        // stays closed.
        EXPECT_TRUE(e.isConnectionError());
        EXPECT_EQ(e.operation(), "Bağlantı");
    }
    EXPECT_FALSE(conn.isOpen());
}

// The command time-out reaches every statement handle. Seen through the driver manager's own
// trace of the calls the program makes (the SQLite driver accepts the attribute but does not keep it).
TEST(Odbc, EveryStatementGetsTheCommandTimeout)
{
    QTemporaryDir dir;
    TConnection conn(odbcSettings(dir.filePath("odbc.db")));
    conn.open();
    // The handle Qt keeps is the ODBC connection handle, so the driver manager's trace can be
    // switched on directly.
    const QVariant h = conn.database().driver()->handle();
    ASSERT_EQ(h.metaType(), QMetaType::fromType<SQLHANDLE>());
    SQLHANDLE dbc = *static_cast<const SQLHANDLE *>(h.constData());
    const QByteArray iz = dir.filePath("odbc.iz").toLocal8Bit();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_TRACEFILE, (SQLPOINTER)iz.constData(), SQL_NTS)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_TRACE, (SQLPOINTER)SQL_OPT_TRACE_ON, 0)));
    executeSql(conn, "CREATE TABLE T (A INTEGER)");
    TQuery q(conn);
    q.setSql("SELECT COUNT(*) AS N FROM T WHERE A > :A");
    q.setParam("A", 0);
    // Applies to this query's statement only; the CREATE TABLE statement before it keeps the
    // connection's value.
    q.setCommandTimeout(7);
    EXPECT_EQ(q.open().asInteger("N"), 0);
    // Tracing is turned off before the file is read.
    SQLSetConnectAttr(dbc, SQL_ATTR_TRACE, (SQLPOINTER)SQL_OPT_TRACE_OFF, 0);

    QFile f(QString::fromLocal8Bit(iz));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString izMetni = QString::fromLocal8Bit(f.readAll());
    // One per statement: the connection's own 5 s, then the query's 7 s.
    QStringList degerler;
    // Captures the value of each SQLSetStmtAttr call that sets SQL_ATTR_QUERY_TIMEOUT, in trace
    // order.
    static const QRegularExpression re(QStringLiteral("SQLSetStmtAttr[^\\n]*\\n\\s*Entry:\\s*Statement = \\S+\\s*"
                                                      "Attribute = SQL_ATTR_QUERY_TIMEOUT\\s*Value = (\\S+)"));
    for (auto it = re.globalMatch(izMetni); it.hasNext();)
        degerler << it.next().captured(1);
    // On failure, the first 4000 characters of the trace are printed.
    EXPECT_EQ(degerler, (QStringList{"0x5", "0x7"})) << qPrintable(izMetni.left(4000));
}

// An inner rollback makes the outer commit fail; a commit the server refuses (a deferred
// constraint) is rolled back instead of leaving the transaction open under the next statements.
TEST(Odbc, TransactionGuardFailsLoudly)
{
    QTemporaryDir dir;
    TConnection conn(odbcSettings(dir.filePath("odbc.db")));
    conn.open();
    // Enables foreign key checks, so the deferred reference below is checked at commit.
    executeSql(conn, "PRAGMA foreign_keys = ON");
    executeSql(conn, "CREATE TABLE ANA (ID INTEGER PRIMARY KEY)");
    // Checks on ANA_ID are deferred to commit, so the insert of 99 succeeds and only the commit
    // fails.
    executeSql(conn, "CREATE TABLE ALT (ID INTEGER, ANA_ID INTEGER REFERENCES ANA (ID) DEFERRABLE INITIALLY DEFERRED)");
    auto say = [&](const char *tablo) {
        return openQuery(conn, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QString::fromLatin1(tablo))).asInteger("N");
    };
    {
        TTransaction dis(conn);
        executeSql(conn, "INSERT INTO ANA (ID) VALUES (1)");
        {
            TTransaction ic(conn);
            executeSql(conn, "INSERT INTO ANA (ID) VALUES (2)");
        }
        // The inner guard ended without commit, so the outer commit throws and both inserts are
        // undone.
        EXPECT_THROW(dis.commit(), TDbError);
    }
    EXPECT_EQ(say("ANA"), 0);

    {
        TTransaction tr(conn);
        executeSql(conn, "INSERT INTO ALT (ID, ANA_ID) VALUES (1, 99)");
        EXPECT_THROW(tr.commit(), TDbError);
    }
    // The refused commit leaves no transaction open, and the ALT row is gone.
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(say("ALT"), 0);
    // Later statements are committed on their own again, visible to another connection.
    executeSql(conn, "INSERT INTO ANA (ID) VALUES (3)");
    TConnection diger(odbcSettings(dir.filePath("odbc.db")));
    diger.open();
    // The insert of 3 was committed on its own, so the second connection sees exactly one row.
    EXPECT_EQ(openQuery(diger, "SELECT COUNT(*) AS N FROM ANA").asInteger("N"), 1);
}
