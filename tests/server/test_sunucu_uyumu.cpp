// What the embedded database used to forgive and the server does not: NULL for unset texts,
// LIKE character classes, codes that differ only in case or trailing spaces, row-count results
// before a procedure's rows.
#include "companydb/ProcedureHost.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/SqlText.h"
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TConnectionSettings gomulu(const QString &file)
{
    TConnectionSettings s;
    s.databaseFile = file;
    s.createFile = true;
    return s;
}

TConnectionSettings odbc(const QString &file)
{
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.odbcConnectionString = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(file);
    return s;
}

qint64 say(TConnection &c, const QString &sql, TParams p = {}) { return openQuery(c, sql, p).cell(0, 0).toLongLong(); }

} // namespace

TEST(SunucuUyumu, UnsetTextIsBoundAsEmptyTextAndNullOnlyWhenAsked)
{
    QTemporaryDir dir;
    for (const TConnectionSettings &s : {gomulu(dir.filePath("g.db")), odbc(dir.filePath("o.db"))}) {
        SCOPED_TRACE(s.kind == TBaglantiTuru::Odbc ? "odbc" : "gomulu");
        TConnection c(s);
        c.open();
        executeSql(c, "CREATE TABLE T (ID INTEGER, K VARCHAR(10) NOT NULL, N VARCHAR(10))");
        TQuery q(c);
        q.setSql("INSERT INTO T (ID, K, N) VALUES (:ID, :K, :N)");
        // A default QString is null in Qt; the drivers would send NULL for it.
        q.setParam("ID", 1);
        q.setParam("K", QString());
        q.setParam("N", QVariant(QString()));
        q.execute();
        q.setParam("ID", 2);
        q.setParam("K", metinParametresi(QString()));
        q.setNull("N");
        q.execute();
        q.setParam("ID", 3);
        q.setParam("K", "A");
        q.setParam("N", metinVeyaNull(QString("")));
        q.execute();
        q.setParam("ID", 4);
        q.setParam("N", metinVeyaNull("P01"));
        q.execute();
        EXPECT_EQ(say(c, "SELECT COUNT(*) FROM T WHERE K = ''"), 2);
        EXPECT_EQ(say(c, "SELECT COUNT(*) FROM T WHERE N = ''"), 1);
        EXPECT_EQ(say(c, "SELECT COUNT(*) FROM T WHERE N IS NULL"), 2);
        EXPECT_EQ(say(c, "SELECT COUNT(*) FROM T WHERE N = 'P01'"), 1);
        // The filter the basket uses finds the row whose code was never set.
        EXPECT_EQ(say(c, "SELECT COUNT(*) FROM T WHERE K = :K AND ID = 1", {{"K", QString()}}), 1);
        // An explicit NULL does reach the server and is refused there.
        q.setParam("ID", 5);
        q.setNull("K");
        EXPECT_THROW(q.execute(), TDbError);
    }
}

TEST(SunucuUyumu, EmbeddedProceduresGetTheSameValuesAsTheServer)
{
    QTemporaryDir dir;
    TConnection c(gomulu(dir.filePath("g.db")));
    auto procs = std::make_shared<TEmbeddedProcedures>();
    QVector<QVariant> gelen;
    procs->add("ap_Deneme", {"@A", "@B", "@C"}, TEmbeddedProcedures::Reads, [&](TConnection &, const TProcArgs &a) {
        gelen = {a["A"], a["B"], a["C"]};
        return TProcedureResult();
    });
    c.setProcedureHost(procs);
    c.open();
    QVector<TGonderilenKomut> giden;
    TQuery::setKomutIzleyici([&](const TGonderilenKomut &k) { giden.append(k); });
    TQuery q(c);
    q.setSql("EXEC ap_Deneme :A,:B,:C");
    q.setParam("A", QString());
    q.setNull("B");
    q.setParam("C", "x");
    q.execute();
    TQuery::setKomutIzleyici({});
    ASSERT_EQ(gelen.size(), 3);
    EXPECT_FALSE(gelen[0].toString().isNull());
    EXPECT_EQ(gelen[0].toString(), "");
    EXPECT_FALSE(gelen[1].isValid());
    EXPECT_EQ(gelen[2].toString(), "x");
    // What was sent is seen by name, as the server receives it.
    ASSERT_EQ(giden.size(), 1);
    EXPECT_EQ(giden[0].prosedur, "ap_Deneme");
    EXPECT_EQ(giden[0].adlar, QStringList({"A", "B", "C"}));
    EXPECT_FALSE(giden[0].degerler[0].toString().isNull());
}

TEST(SunucuUyumu, EmbeddedLikeReadsPatternsAsTheServer)
{
    QTemporaryDir dir;
    TConnection c(gomulu(dir.filePath("g.db")));
    c.open();
    struct Durum
    {
        const char *metin, *desen;
        bool eslesir;
    };
    const Durum durumlar[] = {
        {"FRN[10]", "%[[]10]%", true},  // "[[]" is a literal '['
        {"FRN10]", "%[[]10]%", false},
        {"FRN10", "FRN[0-9]0", true},   // '[' opens a class, as on the server
        {"FRNA0", "FRN[0-9]0", false},
        {"FRNA0", "FRN[^0-9]0", true},
        {"B", "[abc]", true},
        {"frn-10234", "FRN%", true},    // without regard to case
        {"FRN-10234", "%10_34", true},
        {"FRN-1034", "%10_34", false},
        {"A[", "A[", true},             // a '[' without its ']' is an ordinary character
        {"", "%", true},
        {"ab", "a%b%", true},
        {"aXbXc", "a%b%c", true},
        {"aXbX", "a%b%c", false},
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(say(c, "SELECT CASE WHEN :M LIKE :D THEN 1 ELSE 0 END", {{"M", d.metin}, {"D", d.desen}}), d.eslesir ? 1 : 0)
            << d.metin << " LIKE " << d.desen;
    EXPECT_EQ(say(c, "SELECT CASE WHEN :M LIKE :D ESCAPE '!' THEN 1 ELSE 0 END", {{"M", "50%"}, {"D", "50!%"}}), 1);
    EXPECT_EQ(say(c, "SELECT CASE WHEN :M LIKE :D ESCAPE '!' THEN 1 ELSE 0 END", {{"M", "500"}, {"D", "50!%"}}), 0);
    EXPECT_EQ(say(c, "SELECT COUNT(*) FROM (SELECT 1 AS X) WHERE NULL LIKE '%'"), 0);

    // Typed text escaped for the server finds itself, wildcards in it still act as wildcards.
    for (const char *t : {"FRN[10]", "[[x", "a]b[", "O'Neil [2]"})
        EXPECT_EQ(say(c, "SELECT CASE WHEN :M LIKE :D THEN 1 ELSE 0 END",
                      {{"M", QString("xx") + t + "yy"}, {"D", "%" + SqlText::likeMetni(t) + "%"}}),
                  1)
            << t;
    EXPECT_EQ(say(c, "SELECT CASE WHEN :M LIKE :D THEN 1 ELSE 0 END", {{"M", "FRN-X-K"}, {"D", "%" + SqlText::likeMetni("FRN%K") + "%"}}), 1);
}

TEST(SunucuUyumu, CodesCompareWithoutCaseAndTrailingSpaces)
{
    QTemporaryDir dir;
    TConnection c(gomulu(dir.filePath("g.db")));
    c.open();
    executeSql(c, "CREATE TABLE M (MARKA VARCHAR(30) NOT NULL COLLATE NOCASE)");
    executeSql(c, "CREATE INDEX IX_M ON M (MARKA)");
    for (const char *m : {"ABC", "abc ", "Abc  ", "ABD", "AB"})
        executeSql(c, "INSERT INTO M VALUES (:M)", {{"M", m}});
    EXPECT_EQ(say(c, "SELECT COUNT(DISTINCT MARKA) FROM M"), 3);
    EXPECT_EQ(say(c, "SELECT COUNT(*) FROM (SELECT MARKA FROM M GROUP BY MARKA)"), 3);
    EXPECT_EQ(say(c, "SELECT COUNT(*) FROM M WHERE MARKA = :M", {{"M", "abc"}}), 3);
    EXPECT_EQ(say(c, "SELECT COUNT(*) FROM M WHERE MARKA = :M", {{"M", "ABC   "}}), 3);
    EXPECT_EQ(say(c, "SELECT COUNT(*) FROM M WHERE MARKA > 'abc'"), 1);
    // Order as before for everything else, so existing indexes stay valid.
    const TRecordSet r = openQuery(c, "SELECT DISTINCT UPPER(TRIM(MARKA)) FROM M ORDER BY 1");
    ASSERT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.cell(0, 0).toString(), "AB");
    EXPECT_EQ(r.cell(2, 0).toString(), "ABD");
}

namespace {

// A driver result as SQL Server gives it for a procedure without SET NOCOUNT ON: a row count
// (no columns), then the procedure's rows. The SQLite ODBC driver takes one statement only, so
// the sequence is played by this result.
class TSayimOnceSonuc : public QSqlResult
{
public:
    explicit TSayimOnceSonuc(const QSqlDriver *d) : QSqlResult(d) {}
    int sayimlar = 1; // results without columns before the rows
    QStringList satirlar{"A", "B"};

protected:
    QVariant data(int) override { return satirlar.value(at()); }
    bool isNull(int) override { return false; }
    bool reset(const QString &) override
    {
        m_sonuc = 0;
        setSelect(sayimlar == 0);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }
    bool fetch(int i) override
    {
        if (!isSelect() || i < 0 || i >= satirlar.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(satirlar.size()) - 1); }
    int size() override { return isSelect() ? int(satirlar.size()) : -1; }
    int numRowsAffected() override { return 1; }
    QSqlRecord record() const override
    {
        QSqlRecord r;
        if (isSelect())
            r.append(QSqlField(QStringLiteral("K"), QMetaType::fromType<QString>()));
        return r;
    }
    bool nextResult() override
    {
        if (m_sonuc >= sayimlar)
            return false;
        ++m_sonuc;
        setSelect(m_sonuc == sayimlar);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }

private:
    int m_sonuc = 0;
};

} // namespace

TEST(SunucuUyumu, OdbcRowsComeFromTheFirstResultWithColumns)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sayim_once"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    for (int sayim : {0, 1, 3}) {
        auto *sonuc = new TSayimOnceSonuc(db.driver());
        sonuc->sayimlar = sayim;
        QSqlQuery q(sonuc);
        ASSERT_TRUE(q.exec(QStringLiteral("EXEC ap_Deneme")));
        EXPECT_TRUE(kolonluSonucaGec(q)) << sayim;
        QStringList okunan;
        while (q.next())
            okunan << q.value(0).toString();
        EXPECT_EQ(okunan, QStringList({"A", "B"})) << sayim;
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("sayim_once"));
}
