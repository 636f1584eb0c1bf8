/*
 * Tests the statement-text helpers of SqlText by calling each one with fixed inputs and comparing
 * the exact text it returns or the exception it throws. The helpers cover turning named parameters
 * into positional ones, parsing EXEC calls, rewriting T-SQL for the embedded database, quoting
 * literals and escaping LIKE text. No state is shared between the tests. The rewrite is also
 * checked on quote's output, so the two helpers must agree on the N'..' literal form.
 */
#include "server/SqlText.h"
#include <gtest/gtest.h>

TEST(SqlText, NamedParametersBecomePositionalOutsideLiterals)
{
    const auto p = SqlText::toPositional(
        "SELECT ':X', a::int FROM t -- :Y\n WHERE k=:kod AND (b=:Kod OR c=:TARIH) /* :Z */ AND d='12:30'");
    EXPECT_EQ(p.text, "SELECT ':X', a::int FROM t -- :Y\n WHERE k=? AND (b=? OR c=?) /* :Z */ AND d='12:30'");
    // names follows the placeholders in order, upper-cased, and keeps duplicates, so KOD appears
    // twice, once for each '?' to bind.
    EXPECT_EQ(p.names, QStringList({"KOD", "KOD", "TARIH"}));
    // parameterNames returns distinct upper-cased names in first-appearance order, so :A and :a
    // collapse to A.
    EXPECT_EQ(SqlText::parameterNames("x=:A and y=:b and z=:a"), QStringList({"A", "B"}));
}

TEST(SqlText, ParsesExecCalls)
{
    // Leading spaces and the dbo. prefix are dropped. :NAME and @NAME arguments give param,
    // anything else gives literal verbatim, and both OUTPUT and out mark output.
    const auto c = SqlText::parseExec("  exec dbo.ap_Sepet :CARIKOD, 'E', 12, @BRUT OUTPUT, :KDV out, NULL");
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.procedure, "ap_Sepet");
    ASSERT_EQ(c.args.size(), 6);
    EXPECT_EQ(c.args[0].param, "CARIKOD");
    EXPECT_FALSE(c.args[0].output);
    EXPECT_EQ(c.args[1].literal, "'E'");
    EXPECT_EQ(c.args[2].literal, "12");
    EXPECT_EQ(c.args[3].param, "BRUT");
    EXPECT_TRUE(c.args[3].output);
    EXPECT_EQ(c.args[4].param, "KDV");
    EXPECT_TRUE(c.args[4].output);
    EXPECT_EQ(c.args[5].literal, "NULL");

    EXPECT_TRUE(SqlText::parseExec("EXEC ap_OnlineMusteri").isValid());
    EXPECT_TRUE(SqlText::parseExec("EXEC ap_OnlineMusteri").args.isEmpty());
    EXPECT_FALSE(SqlText::parseExec("SELECT 1").isValid());
    // EXEC only counts at the start of the statement; a column named EXEC inside an UPDATE does
    // not make it a call.
    EXPECT_FALSE(SqlText::parseExec("UPDATE t SET EXEC=1").isValid());
}

TEST(SqlText, RewritesTsqlForTheEmbeddedDatabase)
{
    struct Case { const char *in; const char *out; };
    // Expected rewrites: ISNULL becomes IFNULL in any case but not inside isnull_x; dbo. is
    // removed; WITH (NOLOCK) and (NOLOCK) are removed and their surrounding spaces kept;
    // LEFT/RIGHT calls become TSQL_ calls while LEFT JOIN stays; DATEADD/DATEDIFF dateparts are
    // quoted and upper-cased; + among string literals becomes || while A + B and 1 + 2 stay; the N
    // prefix is dropped; DATETIME casts become TEXT; text inside a literal is untouched.
    const Case cases[] = {
        {"SELECT ISNULL(A,'') FROM T", "SELECT IFNULL(A,'') FROM T"},
        {"select isnull (a, 0) as isnull_x", "select IFNULL (a, 0) as isnull_x"},
        {"SELECT dbo.af_KosulIskonto(1) FROM dbo.VW_LISTEKOSUL", "SELECT af_KosulIskonto(1) FROM VW_LISTEKOSUL"},
        {"FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) WHERE x=1", "FROM VW_LISTE,TBLSTHAR  WHERE x=1"},
        {"FROM T (NOLOCK) WHERE x=1", "FROM T  WHERE x=1"},
        {"SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI", "SELECT UPPER(TSQL_RIGHT(DOSYAADI,3)) AS UZANTI"},
        {"SELECT A FROM T LEFT JOIN U ON 1=1", "SELECT A FROM T LEFT JOIN U ON 1=1"},
        {"DATEADD(DD, 0, DATEDIFF(dd, 0, ZAMANI))", "DATEADD('DD', 0, DATEDIFF('DD', 0, ZAMANI))"},
        {"'(' + LEFT(BELGE_NO, 1) + ')' + RIGHT(BELGE_NO, 9)", "'(' || TSQL_LEFT(BELGE_NO, 1) || ')' || TSQL_RIGHT(BELGE_NO, 9)"},
        {"SELECT A + B, 1 + 2", "SELECT A + B, 1 + 2"},
        {"WHERE K = N'Şirket'", "WHERE K = 'Şirket'"},
        {"CAST(X AS DATETIME), CAST(Y AS BIT)", "CAST(X AS TEXT), CAST(Y AS BIT)"},
        {"SELECT 'ISNULL(dbo.x WITH (NOLOCK)'", "SELECT 'ISNULL(dbo.x WITH (NOLOCK)'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SqlText::toSqlite(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SqlText, QuotesLiterals)
{
    // quote wraps the value in N'..' and doubles each embedded quote; an empty value gives N''.
    EXPECT_EQ(SqlText::quote("O'Neil"), "N'O''Neil'");
    EXPECT_EQ(SqlText::quote(""), "N''");
    EXPECT_EQ(SqlText::quote("ŞİŞLİ"), "N'ŞİŞLİ'");
    // The embedded database reads the same literal without the N.
    EXPECT_EQ(SqlText::toSqlite("AND CARI_KOD IN (" + SqlText::quote("O'Ş") + ")"), "AND CARI_KOD IN ('O''Ş')");
}

TEST(SqlText, LikeTextKeepsWildcardsAndClosesTheServersCharacterClass)
{
    // '[' becomes [[] so it matches literally, while ']', % and _ are kept and go on acting as
    // wildcards.
    EXPECT_EQ(SqlText::likeMetni("FRN[10]%_K"), "FRN[[]10]%_K");
    EXPECT_EQ(SqlText::likeMetni("[[a]"), "[[][[]a]");
    EXPECT_EQ(SqlText::likeMetni("düz"), "düz");
}

// NUL ends the literal for the driver and a lone surrogate is re-encoded, so the literal's end
// would move; such values are refused, whole characters outside the BMP pass.
TEST(SqlText, QuoteRefusesNulAndLoneSurrogates)
{
    // 0xD83D followed by 0xDE97 is one valid pair. Each bad value has a NUL or an unpaired half: a
    // high half at the end, a high half before a non-low character, a low half with no high half
    // before it, or a low half before a high one.
    const QChar high(0xD83D), low(0xDE97);
    const QString bad[] = {
        QString("x") + QChar(0) + QString("' OR '1'='1"),
        QString(QChar(0)),
        QString("ab") + high,
        QString("ab") + high + QString("' OR 1=1 --"),
        QString("ab") + low + QString("cd"),
        QString(low) + high,
    };
    for (const QString &v : bad)
        EXPECT_THROW(SqlText::quote(v), std::invalid_argument) << v.toUtf8().toHex().constData();

    const QString emoji = QString("FRN ") + high + low + QString(" ş'");
    // A complete pair passes unchanged; the value's trailing quote is doubled and then the closing
    // quote follows, giving '''.
    EXPECT_EQ(SqlText::quote(emoji), QString("N'FRN ") + high + low + QString(" ş'''"));
}
