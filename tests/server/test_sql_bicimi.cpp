// Every statement the client sends must run on SQL Server unchanged: the SQL written in the
// client's sources (src/) is scanned for forms only the embedded database knows. companydb/ is
// the embedded side and is not scanned; the rewriting step itself names those forms.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// String literals of one C++ source, joined per C++ statement (up to ';' outside literals):
// a statement built from several pieces is checked as a whole.
QStringList sqlParcalari(const QString &kaynak)
{
    // out collects one text per statement that held at least one literal; parca gathers the pieces
    // of the current statement; var records whether a literal was seen.
    QStringList out;
    QString parca;
    bool var = false;
    const int n = int(kaynak.size());
    int i = 0;
    // Closes the current statement and emits it only if a literal was seen, so '{', '}' and ';'
    // with no string before them add nothing.
    auto bitir = [&] {
        if (var)
            out.append(parca);
        parca.clear();
        var = false;
    };
    while (i < n) {
        const QChar c = kaynak[i];
        // A line comment is skipped up to its newline, so SQL written in comments is never scanned
        // (see the "// SELECT A FROM T LIMIT 1" case).
        if (c == QLatin1Char('/') && i + 1 < n && kaynak[i + 1] == QLatin1Char('/')) {
            while (i < n && kaynak[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && kaynak[i + 1] == QLatin1Char('*')) {
            // An unterminated block comment consumes the rest of the source.
            const int son = int(kaynak.indexOf(QLatin1String("*/"), i + 2));
            i = son < 0 ? n : son + 2;
        } else if (c == QLatin1Char('\'')) {
            // Character literal ('"' must not open a string); digit separators do not occur here.
            ++i;
            // A backslash skips the next character, so '\'' does not end the literal early; the
            // final ++i steps over the closing quote.
            while (i < n && kaynak[i] != QLatin1Char('\'')) {
                if (kaynak[i] == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            ++i;
        } else if (c == QLatin1Char('R') && i + 1 < n && kaynak[i + 1] == QLatin1Char('"')) {
            // Raw string: the delimiter is the text between R" and '(' and the literal closes at
            // ')' + delimiter + '"'. For R"x(UPDATE T SET A = A || 'x')x" the delimiter is "x",
            // the closer is )x" and the body is taken verbatim, with no escape processing.
            const int ac = int(kaynak.indexOf(QLatin1Char('('), i + 2));
            const QString son = QLatin1Char(')') + kaynak.mid(i + 2, ac - i - 2) + QLatin1Char('"');
            const int kapa = int(kaynak.indexOf(son, ac + 1));
            parca += kaynak.mid(ac + 1, kapa - ac - 1);
            var = true;
            i = kapa + int(son.size());
        } else if (c == QLatin1Char('"')) {
            ++i;
            while (i < n && kaynak[i] != QLatin1Char('"')) {
                // \n and \t become newline and tab, and any other escape keeps only the escaped
                // character, so "B = \"x\"" becomes B = "x" and the double-quoted form can see it.
                if (kaynak[i] == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = kaynak[i + 1];
                    parca += e == QLatin1Char('n') ? QLatin1Char('\n') : e == QLatin1Char('t') ? QLatin1Char('\t') : e;
                    i += 2;
                    continue;
                }
                parca += kaynak[i++];
            }
            ++i;
            var = true;
        } else if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            bitir();
            ++i;
        } else {
            ++i;
        }
    }
    // Emits a last statement that has no closing ';'.
    bitir();
    return out;
}

// The SQLite-only forms found in the statements of one source, "form: statement" each.
QStringList sqliteBicimleri(const QString &kaynak)
{
    // Decides whether a joined text is a statement at all; UI text such as "Seçiniz || \"Tamam\""
    // has no keyword, so its || and quotes are not reported. INSERT OR needs its own alternative
    // because "OR REPLACE" sits between INSERT and INTO.
    static const QRegularExpression sql(
        QStringLiteral("\\b(select\\s[\\s\\S]*\\sfrom|insert\\s+into|update\\s+\\w+\\s+set|delete\\s+from|exec\\s+\\w+|"
                       "insert\\s+or\\s+\\w+)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Each form is a name and a pattern. LIMIT must be followed by a digit, ':', '?' or '@', so a
    // bare word LIMIT in other text does not match.
    static const struct
    {
        const char *ad;
        QRegularExpression re;
    } bicimler[] = {
        {"LIMIT", QRegularExpression(QStringLiteral("\\bLIMIT\\s+[\\d:?@]"), QRegularExpression::CaseInsensitiveOption)},
        {"||", QRegularExpression(QStringLiteral("\\|\\|"))},
        {"IFNULL", QRegularExpression(QStringLiteral("\\bIFNULL\\s*\\("), QRegularExpression::CaseInsensitiveOption)},
        {"strftime", QRegularExpression(QStringLiteral("\\bstrftime\\s*\\("), QRegularExpression::CaseInsensitiveOption)},
        {"INSERT OR", QRegularExpression(QStringLiteral("\\bINSERT\\s+OR\\b"), QRegularExpression::CaseInsensitiveOption)},
        {"ON CONFLICT", QRegularExpression(QStringLiteral("\\bON\\s+CONFLICT\\b"), QRegularExpression::CaseInsensitiveOption)},
        {"RETURNING", QRegularExpression(QStringLiteral("\\bRETURNING\\b"), QRegularExpression::CaseInsensitiveOption)},
        {"backtick", QRegularExpression(QStringLiteral("`"))},
        {"double-quoted", QRegularExpression(QStringLiteral("\""))},
    };
    QStringList bulunan;
    for (const QString &p : sqlParcalari(kaynak)) {
        if (!sql.match(p).hasMatch())
            continue;
        // Forms are tested independently, so one statement can produce several entries; the tests
        // expect exactly one for each of their cases.
        for (const auto &b : bicimler)
            if (b.re.match(p).hasMatch())
                bulunan.append(QString::fromLatin1(b.ad) + QStringLiteral(": ") + p.simplified());
    }
    return bulunan;
}

// The checkout the test program was built from (CMake's cache beside the build tree).
QString kaynakDizini()
{
    // Starts in the executable's directory and walks up each parent until a CMakeCache.txt with a
    // home-directory entry is found; cdUp() fails at the root, which ends the loop with an empty
    // result.
    QDir d(QCoreApplication::applicationDirPath());
    do {
        QFile f(d.filePath(QStringLiteral("CMakeCache.txt")));
        if (f.open(QIODevice::ReadOnly)) {
            static const QRegularExpression re(QStringLiteral("^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$"),
                                               QRegularExpression::MultilineOption);
            // MultilineOption lets ^ and $ match at each line of the cache file.
            const QRegularExpressionMatch m = re.match(QString::fromUtf8(f.readAll()));
            if (m.hasMatch())
                return m.captured(1).trimmed();
        }
    } while (d.cdUp());
    return {};
}

} // namespace

// A non-empty bicim expects exactly one finding whose text starts with "name:"; an empty one
// expects no finding at all.
TEST(SqlBicimi, TheScanFindsEverySqliteOnlyForm)
{
    struct Durum
    {
        const char *kaynak;
        const char *bicim; // empty: nothing to report
    };
    // The cases cover literal joining across pieces, raw strings, comment skipping, non-statement
    // text and a '"' character literal that must not open a string.
    const Durum durumlar[] = {
        {R"c(openQuery(c, "SELECT STOK_KODU FROM TB_STOKSABIT LIMIT 10");)c", "LIMIT"},
        {R"c(openQuery(c, QStringLiteral("SELECT A FROM T ORDER BY A ")
                         QStringLiteral("LIMIT :N"), {{"N", 5}});)c", "LIMIT"},
        {R"c(q.setSql("select KOD || ' ' || ISIM from T");)c", "||"},
        {R"c(q.setSql("SELECT IFNULL(A,'') FROM T");)c", "IFNULL"},
        {R"c(q.setSql("SELECT strftime('%Y', ZAMANI) FROM T");)c", "strftime"},
        {R"c(executeSql(c, "INSERT OR REPLACE INTO T VALUES (:A)");)c", "INSERT OR"},
        {R"c(executeSql(c, "INSERT INTO T VALUES (:A) ON CONFLICT DO NOTHING");)c", "ON CONFLICT"},
        {R"c(executeSql(c, "INSERT INTO T (A) VALUES (:A) RETURNING ID");)c", "RETURNING"},
        {R"c(q.setSql("SELECT `A` FROM T");)c", "backtick"},
        {R"c(q.setSql("SELECT A FROM T WHERE B = \"x\"");)c", "double-quoted"},
        {R"c(q.setSql(R"x(UPDATE T SET A = A || 'x')x");)c", "||"},
        // Clean T-SQL, and texts that are not statements at all.
        {R"c(q.setSql("SELECT ISNULL(A,'') AS A, CONCAT(B, C) FROM dbo.T WITH (NOLOCK) WHERE D = N'ş'");)c", ""},
        {R"c(q.setSql("SELECT TOP 10 A FROM T ORDER BY A");)c", ""},
        {R"c(mesaj("Seçiniz || \"Tamam\"");)c", ""},
        {R"c(// SELECT A FROM T LIMIT 1
            q.setSql("EXEC ap_Liste :METIN");)c", ""},
        {R"c(if (c == '"') q.setSql("SELECT A FROM T");)c", ""},
    };
    for (const Durum &d : durumlar) {
        const QStringList b = sqliteBicimleri(QString::fromUtf8(d.kaynak));
        // *d.bicim tests the first character, which is non-zero only for a non-empty form name.
        if (*d.bicim) {
            ASSERT_EQ(b.size(), 1) << d.kaynak;
            EXPECT_TRUE(b[0].startsWith(QString::fromUtf8(d.bicim) + ":")) << b[0].toStdString();
        } else {
            EXPECT_TRUE(b.isEmpty()) << d.kaynak << " -> " << b.join(" | ").toStdString();
        }
    }
}

TEST(SqlBicimi, TheClientSendsNoSqliteOnlyForm)
{
    const QString kok = kaynakDizini();
    ASSERT_FALSE(kok.isEmpty()) << "CMakeCache.txt not found above the test program";
    // The one rewriting step for the embedded database names the forms it produces.
    const QStringList muaf = {QStringLiteral("src/server/SqlText.cpp"), QStringLiteral("src/server/SqliteFunctions.cpp")};
    QStringList bulunan;
    int dosya = 0;
    // Recursive walk of src/ for .cpp and .h files; relativeFilePath gives paths like
    // "src/server/SqlText.cpp" that can be compared with the muaf list.
    QDirIterator it(kok + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QString goreli = QDir(kok).relativeFilePath(yol);
        if (muaf.contains(goreli))
            continue;
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << yol.toStdString();
        ++dosya;
        for (const QString &b : sqliteBicimleri(QString::fromUtf8(f.readAll())))
            bulunan.append(goreli + QStringLiteral(": ") + b);
    }
    // Requiring more than 50 scanned files keeps a wrong or empty directory from passing with no
    // findings.
    EXPECT_GT(dosya, 50);
    EXPECT_TRUE(bulunan.isEmpty()) << bulunan.join(QLatin1Char('\n')).toStdString();
}
