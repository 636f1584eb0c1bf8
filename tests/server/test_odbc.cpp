// The ODBC road, exercised for real through the SQLite ODBC driver.
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
TConnectionSettings odbcSettings(const QString &file)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.odbcConnectionString = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file);
    return s;
}
} // namespace

TEST(Odbc, BuildsTheSqlServerConnectionString)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.user = "sa";
    s.database = "SIRKET";
    s.host = "10.0.0.5";
    s.port = 1433;
    s.password = "p;w}d";
    s.applicationName = connectionApplicationName("120.01.001", 3, "1.0.0.1");
    s.driver = "FreeTDS";
    EXPECT_EQ(odbcConnectionString(s),
              "DRIVER={FreeTDS};UID=sa;DATABASE=SIRKET;SERVER=10.0.0.5;PORT=1433;PWD={p;w}}d};"
              "APP=120.01.001.t3.v1.0.0.1;TDS_Version=7.4;ClientCharset=UTF-8;");
    s.driver = "ODBC Driver 17 for SQL Server";
    s.password = "plain";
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
    const QStringList codes = {"FRN-10234-K", "FLT-2001-A", "O'KOD"};
    for (int i = 0; i < codes.size(); ++i) {
        ins.setParam("KOD", codes[i]);
        ins.setParam("FIYAT", 10.25 * (i + 1));
        ins.setParam("ADET", i);
        EXPECT_EQ(ins.execute(), 1);
    }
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
    s.odbcConnectionString = "DRIVER={Velunor Yok Boyle Surucu};Database=x;";
    TConnection conn(s);
    try {
        conn.open();
        FAIL() << "opened";
    } catch (const TDbError &e) {
        EXPECT_TRUE(e.isConnectionError());
        EXPECT_EQ(e.operation(), "Bağlantı");
    }
    EXPECT_FALSE(conn.isOpen());
}
