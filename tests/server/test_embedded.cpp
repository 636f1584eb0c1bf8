#include "companydb/ProcedureHost.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Embedded : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TConnection> conn;
    std::shared_ptr<TEmbeddedProcedures> procs = std::make_shared<TEmbeddedProcedures>();

    void SetUp() override
    {
        conn = std::make_unique<TConnection>(settings());
        conn->setProcedureHost(procs);
        conn->open();
        executeSql(*conn, "CREATE TABLE TB_CARI (CARI_KOD TEXT, CARI_ISIM TEXT, BAKIYE FLOAT, ZAMANI TEXT, BELGE_NO TEXT, "
                          "KOSUL_KODU TEXT)");
        executeSql(*conn, "INSERT INTO TB_CARI VALUES ('C1','Bir',10.5,'2026-03-07 14:20:00','A000000123',NULL),"
                          "('C2','İki',-3,'2026-03-08 00:00:00','F000000456','K1')");
    }
    TConnectionSettings settings() const
    {
        TConnectionSettings s;
        s.databaseFile = dir.filePath("sirket.db");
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
    EXPECT_EQ(rs.asString("cari_kod"), "C2");

    // A text with quotes is stored as it is, never as SQL.
    executeSql(*conn, "INSERT INTO TB_CARI (CARI_KOD, CARI_ISIM) VALUES (:K, :I)", {{"K", "C3"}, {"I", "O'Neil'); DROP TABLE TB_CARI; --"}});
    EXPECT_EQ(openQuery(*conn, "SELECT CARI_ISIM FROM TB_CARI WHERE CARI_KOD=:K", {{"K", "C3"}}).asString("CARI_ISIM"),
              "O'Neil'); DROP TABLE TB_CARI; --");

    // Reuse: clear, new text, new parameters.
    q.clear();
    q.setSql("SELECT COUNT(*) AS N FROM TB_CARI");
    EXPECT_EQ(q.open().asInteger("n"), 3);
}

TEST_F(Embedded, RecordSetReadsByNameWithCursorAndBookmarks)
{
    TRecordSet rs = openQuery(*conn, "SELECT CARI_KOD, BAKIYE, ZAMANI, KOSUL_KODU FROM TB_CARI ORDER BY CARI_KOD");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Bakiye").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs.asFloat("BAKIYE"), 10.5);
    EXPECT_EQ(rs.value("ZAMANI").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs.asDateTime("zamani"), QDateTime(QDate(2026, 3, 7), QTime(14, 20)));
    EXPECT_TRUE(rs.isNull("KOSUL_KODU"));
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
    EXPECT_FALSE(rs.gotoBookmark(7));
    EXPECT_THROW(rs.value("YOK_BOYLE"), TDbError);

    TRecordSet none = openQuery(*conn, "SELECT * FROM TB_CARI WHERE 1=0");
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.fieldIndex("cari_isim"), 1);
}

TEST_F(Embedded, RunsTheRewrittenTsqlForms)
{
    Saat::ayarla(QDateTime(QDate(2026, 12, 12), QTime(10, 11, 12)));
    TRecordSet rs = openQuery(*conn,
        "SELECT ISNULL(KOSUL_KODU,'-') AS K, '(' + LEFT(BELGE_NO, 1) + ')' + RIGHT(BELGE_NO, 9) AS BELGE_NO, "
        "CAST((CASE WHEN ISNULL(KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL, "
        "DATEADD(DD, 0, DATEDIFF(DD, 0, ZAMANI)) AS GUN, DATEDIFF(DAY, ZAMANI, GETDATE()) AS FARK, "
        "DATEADD(MONTH, 1, '2026-01-31 00:00:00') AS AY, CONCAT(CARI_KOD, NULL, '-', CARI_ISIM) AS AD "
        "FROM dbo.TB_CARI WITH (NOLOCK) WHERE CARI_KOD = :K", {{"K", "C1"}});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.asString("K"), "-");
    EXPECT_EQ(rs.asString("BELGE_NO"), "(A)000000123");
    EXPECT_FALSE(rs.asBool("ISKOSUL"));
    EXPECT_EQ(rs.asDateTime("GUN"), QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    EXPECT_EQ(rs.asInteger("FARK"), QDate(2026, 3, 7).daysTo(QDate(2026, 12, 12)));
    EXPECT_EQ(rs.asDateTime("AY").date(), QDate(2026, 2, 28));
    EXPECT_EQ(rs.asString("AD"), "C1-Bir");

    // Whole days between bound dates, as the search log compares them.
    TRecordSet between = openQuery(*conn,
        "SELECT CARI_KOD FROM TB_CARI WHERE DATEADD(DD, 0, DATEDIFF(DD, 0, ZAMANI)) BETWEEN :BAS AND :BIT",
        {{"BAS", QDateTime(QDate(2026, 3, 7), QTime(0, 0))}, {"BIT", QDateTime(QDate(2026, 3, 7), QTime(0, 0))}});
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
        EXPECT_EQ(e.operation(), "Sorgu açma");
        EXPECT_EQ(e.statement(), "SELECT NOPE FROM TB_CARI");
        EXPECT_TRUE(e.driverText().contains("NOPE")) << qPrintable(e.driverText());
        EXPECT_FALSE(e.isConnectionError());
    }
    try {
        executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = :B WHERE CARI_KOD = :K", {{"B", 1}});
        FAIL() << "no error";
    } catch (const TDbError &e) {
        EXPECT_EQ(e.operation(), "Komut çalıştırma");
        EXPECT_TRUE(e.driverText().contains("K"));
    }
    conn->close();
    EXPECT_THROW(openQuery(*conn, "SELECT 1"), TDbError);
}

TEST_F(Embedded, ExecCallsProceduresWithOutputParameters)
{
    procs->add("ap_Toplam", {"@CARIKOD", "@CARPAN", "@TOPLAM", "@ADET"}, TEmbeddedProcedures::Reads,
               [](TConnection &c, const TProcArgs &a) {
                   TProcedureResult r;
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
    EXPECT_DOUBLE_EQ(p.param("@TOPLAM").toDouble(), -3.0);

    // A writing procedure is one transaction: an error leaves nothing behind.
    EXPECT_THROW(executeSql(*conn, "EXEC ap_Yaz :K, 1", {{"K", "YENI"}}), TDbError);
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM TB_CARI WHERE CARI_KOD='YENI'").asInteger("N"), 0);
    executeSql(*conn, "EXEC ap_Yaz :K, 0", {{"K", "YENI"}});
    EXPECT_EQ(openQuery(*conn, "SELECT COUNT(*) AS N FROM TB_CARI WHERE CARI_KOD='YENI'").asInteger("N"), 1);

    EXPECT_THROW(openQuery(*conn, "EXEC ap_Yok 1"), TDbError);
}

TEST_F(Embedded, TwoConnectionsShareTheFile)
{
    TConnection other(settings());
    other.open();
    TTransaction tr(*conn);
    executeSql(*conn, "UPDATE TB_CARI SET BAKIYE = 99 WHERE CARI_KOD='C1'");
    // A reader is not blocked by the writer and sees the last committed state.
    EXPECT_DOUBLE_EQ(openQuery(other, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD='C1'").asFloat("BAKIYE"), 10.5);
    tr.commit();
    EXPECT_DOUBLE_EQ(openQuery(other, "SELECT BAKIYE FROM TB_CARI WHERE CARI_KOD='C1'").asFloat("BAKIYE"), 99.0);
}
