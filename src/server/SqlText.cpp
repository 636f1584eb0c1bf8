/*
 * Splits statement text into typed tokens that keep string literals, quoted names and comments
 * whole, so every rewrite works on tokens and never touches a marker inside a literal or a
 * comment. Joining the token texts gives back the input exactly, so untouched parts keep their
 * spacing. toPositional swaps :NAME tokens for '?', parseExec reads an EXEC call's procedure name
 * and top-level arguments, and toSqlite flags tokens to drop or changes their text in place before
 * joining them again. quote and the two LIKE helpers work on plain text to build a literal or a
 * pattern.
 */
#include "server/SqlText.h"
#include <stdexcept>

namespace SqlText {
namespace {

// Space and Comment are the kinds that nextSignificant, prevSignificant and the EXEC argument
// parser skip.
enum class Kind { Space, Comment, String, QuotedName, Word, Number, Param, Punct };

struct Token
{
    Kind kind;
    QString text;
};

// '@' and '#' can start a word, so @var and #temp each read as one Word; '$' is allowed only after
// the first character.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('$'); }

// Splits a statement into tokens; literals, quoted names and comments stay whole.
QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    const int n = int(s.size());
    int i = 0;
    // Each token covers [from, to), and every branch below moves i forward, so the tokens cover
    // the input with no gaps or overlaps.
    auto push = [&](Kind k, int from, int to) { out.append({k, s.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = s[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            push(Kind::Space, start, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            // Stops before the newline, so the newline becomes part of the next Space token.
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            push(Kind::Comment, start, i);
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            push(Kind::Comment, start, i);
        } else if (c == QLatin1Char('\'') ||
                   ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && s[i + 1] == QLatin1Char('\''))) {
            if (c != QLatin1Char('\''))
                ++i;
            ++i;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote stays inside the literal, so 'it''s' is one token; a literal
                    // that is never closed runs to the end of the text.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Kind::String, start, i);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // Only '[' has a different closer. The first closing character ends the name, and a
            // name that is never closed runs to the end.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n && s[i] != close)
                ++i;
            if (i < n)
                ++i;
            push(Kind::QuotedName, start, i);
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(s[i + 1]) && s[i + 1] != QLatin1Char('@') &&
                   (i == 0 || s[i - 1] != QLatin1Char(':'))) {
            // Reached only when a ':' is followed by a word start other than '@' and is not right
            // after another ':', so neither colon in "a::b" starts a parameter and ":@x" isn't one
            // either.
            ++i;
            while (i < n && isWordChar(s[i]))
                ++i;
            push(Kind::Param, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            push(Kind::Word, start, i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            // Letters and dots are taken too, so "1e5", "0x1F" and "1.2.3" each become a single
            // token.
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.')))
                ++i;
            push(Kind::Number, start, i);
        } else {
            // Every other character is a one-character Punct token, so "<>" becomes two tokens.
            ++i;
            push(Kind::Punct, start, i);
        }
    }
    return out;
}

bool significant(const Token &t) { return t.kind != Kind::Space && t.kind != Kind::Comment; }

int nextSignificant(const QVector<Token> &t, int i)
{
    for (++i; i < t.size(); ++i)
        if (significant(t[i]))
            return i;
    return -1;
}

int prevSignificant(const QVector<Token> &t, int i)
{
    for (--i; i >= 0; --i)
        if (significant(t[i]))
            return i;
    return -1;
}

bool isWord(const Token &t, const char *w) { return t.kind == Kind::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
bool isPunct(const Token &t, char c) { return t.kind == Kind::Punct && t.text == QLatin1Char(c); }

QString join(const QVector<Token> &tokens)
{
    QString out;
    for (const Token &t : tokens)
        out += t.text;
    return out;
}

const QStringList &tableHints()
{
    static const QStringList hints = {QStringLiteral("NOLOCK"),   QStringLiteral("READUNCOMMITTED"),
                                      QStringLiteral("ROWLOCK"),  QStringLiteral("UPDLOCK"),
                                      QStringLiteral("HOLDLOCK"), QStringLiteral("READPAST"),
                                      QStringLiteral("PAGLOCK"),  QStringLiteral("TABLOCK"),
                                      QStringLiteral("XLOCK"),    QStringLiteral("NOWAIT")};
    return hints;
}

// "(NOLOCK)" or "(NOLOCK, ROWLOCK)" starting at an opening parenthesis; returns the closing index.
int hintListEnd(const QVector<Token> &t, int open)
{
    // Returns the index of the ')' only when the list holds at least one known hint and nothing
    // but hints and commas; "()", "(*)" or "(x)" give -1.
    int i = nextSignificant(t, open);
    bool any = false;
    while (i >= 0) {
        if (t[i].kind == Kind::Word && tableHints().contains(t[i].text.toUpper())) {
            any = true;
        } else if (isPunct(t[i], ')')) {
            return any ? i : -1;
        } else if (!isPunct(t[i], ',')) {
            return -1;
        }
        i = nextSignificant(t, i);
    }
    return -1;
}

} // namespace

Positional toPositional(const QString &sql)
{
    Positional p;
    const QVector<Token> tokens = tokenize(sql);
    p.text.reserve(sql.size());
    for (const Token &t : tokens) {
        if (t.kind == Kind::Param) {
            // The colon is stripped and the name upper-cased: ":id = :Id" gives "? = ?" with names
            // ID, ID.
            p.names.append(t.text.mid(1).toUpper());
            p.text += QLatin1Char('?');
        } else {
            p.text += t.text;
        }
    }
    return p;
}

QStringList parameterNames(const QString &sql)
{
    QStringList names;
    // Keeps the first occurrence of each name, in order.
    for (const QString &n : toPositional(sql).names)
        if (!names.contains(n))
            names.append(n);
    return names;
}

ExecCall parseExec(const QString &sql)
{
    ExecCall call;
    QVector<Token> t = tokenize(sql);
    int i = nextSignificant(t, -1);
    // Leading spaces and comments are allowed. Any other first word leaves the call empty, so
    // isValid() is false.
    if (i < 0 || !(isWord(t[i], "EXEC") || isWord(t[i], "EXECUTE")))
        return call;
    // Procedure name, possibly qualified.
    QString name;
    i = nextSignificant(t, i);
    while (i >= 0 && (t[i].kind == Kind::Word || t[i].kind == Kind::QuotedName || isPunct(t[i], '.'))) {
        QString part = t[i].text;
        if (t[i].kind == Kind::QuotedName)
            part = part.mid(1, part.size() - 2);
        name += part;
        // Looks at the very next token, not the next significant one, so a space or a comment ends
        // the name.
        const int nx = i + 1 < t.size() ? i + 1 : -1; // the name has no spaces inside
        if (nx < 0 || !(t[nx].kind == Kind::Word || t[nx].kind == Kind::QuotedName || isPunct(t[nx], '.')))
            break;
        i = nx;
    }
    if (name.isEmpty())
        return call;
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // Keeps only the last part: "dbo.[Get Items]" gives "Get Items".
    call.procedure = dot >= 0 ? name.mid(dot + 1) : name;

    // Arguments separated by top-level commas.
    QVector<Token> current;
    // Counts parentheses, so a comma inside a nested call stays within its argument.
    int depth = 0;
    auto flush = [&]() {
        QVector<Token> sig;
        for (const Token &x : current)
            if (significant(x))
                sig.append(x);
        current.clear();
        if (sig.isEmpty())
            return;
        ExecArg a;
        // OUTPUT or OUT marks an output argument only when something comes before it; a lone
        // OUTPUT word stays a literal.
        if (sig.size() >= 2 && (isWord(sig.last(), "OUTPUT") || isWord(sig.last(), "OUT"))) {
            a.output = true;
            sig.removeLast();
        }
        if (sig.size() == 1 && sig[0].kind == Kind::Param)
            a.param = sig[0].text.mid(1).toUpper();
        else if (sig.size() == 1 && sig[0].kind == Kind::Word && sig[0].text.startsWith(QLatin1Char('@')))
            a.param = sig[0].text.mid(1).toUpper();
        else
            a.literal = join(sig).trimmed();
        call.args.append(a);
    };
    // Starts right after the last token of the name.
    for (int k = i + 1; k < t.size(); ++k) {
        const Token &x = t[k];
        if (isPunct(x, '('))
            ++depth;
        else if (isPunct(x, ')'))
            --depth;
        if (depth == 0 && isPunct(x, ',')) {
            flush();
            continue;
        }
        // A top-level ';' ends the call, and anything after it is ignored.
        if (depth == 0 && isPunct(x, ';'))
            break;
        current.append(x);
    }
    // Flushes the last argument. Empty pieces add no argument, so "EXEC p" has no arguments.
    flush();
    return call;
}

QString toSqlite(const QString &sql)
{
    QVector<Token> t = tokenize(sql);
    // Rewrites change a token's text in place; tokens flagged here are left out when the text is
    // joined again.
    QVector<bool> drop(t.size(), false);
    QVector<int> castDepth; // parenthesis depth of each open CAST(
    int depth = 0;
    for (int i = 0; i < t.size(); ++i) {
        Token &tok = t[i];
        // Dropped tokens are skipped, so the parentheses of a removed hint list don't change
        // depth.
        if (!significant(tok) || drop[i])
            continue;
        if (isPunct(tok, '(')) {
            ++depth;
            continue;
        }
        if (isPunct(tok, ')')) {
            if (!castDepth.isEmpty() && castDepth.last() == depth)
                castDepth.removeLast();
            --depth;
            continue;
        }
        if (tok.kind == Kind::String && tok.text.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
            tok.text = tok.text.mid(1);
            continue;
        }
        if (isPunct(tok, '+')) {
            // String concatenation: T-SQL's '+' next to a literal text.
            const int p = prevSignificant(t, i);
            const int nx = nextSignificant(t, i);
            // Only when one neighbour is a string literal; "a + b" between two columns stays an
            // addition.
            if ((p >= 0 && t[p].kind == Kind::String) || (nx >= 0 && t[nx].kind == Kind::String))
                tok.text = QStringLiteral("||");
            continue;
        }
        if (tok.kind != Kind::Word)
            continue;
        const int nx = nextSignificant(t, i);
        const bool call = nx >= 0 && isPunct(t[nx], '(');
        const QString up = tok.text.toUpper();
        // Drops "dbo" together with the '.' right after it: "dbo.Items" becomes "Items".
        if (up == QLatin1String("DBO") && i + 1 < t.size() && isPunct(t[i + 1], '.')) {
            drop[i] = drop[i + 1] = true;
        } else if (call && up == QLatin1String("ISNULL")) {
            tok.text = QStringLiteral("IFNULL");
        } else if (call && (up == QLatin1String("LEFT") || up == QLatin1String("RIGHT"))) {
            // Renamed to the functions that registerTsqlFunctions adds under these names.
            tok.text = QStringLiteral("TSQL_") + up;
        } else if (call && (up == QLatin1String("DATEADD") || up == QLatin1String("DATEDIFF") || up == QLatin1String("DATEPART"))) {
            // The date part becomes an upper-case string literal, so "DATEADD(day, 1, x)" becomes
            // "DATEADD('DAY', 1, x)", which the registered function reads as text.
            const int part = nextSignificant(t, nx);
            if (part >= 0 && t[part].kind == Kind::Word)
                t[part].text = QLatin1Char('\'') + t[part].text.toUpper() + QLatin1Char('\'');
        } else if (call && up == QLatin1String("CAST")) {
            // Stores depth + 1 because the '(' right after CAST raises depth to that level. Only
            // an AS directly inside CAST's parentheses matches, not one inside a nested call.
            castDepth.append(depth + 1);
        } else if (up == QLatin1String("AS") && !castDepth.isEmpty() && castDepth.last() == depth && nx >= 0 &&
                   t[nx].kind == Kind::Word) {
            // SQLite would give a date a numeric affinity; dates are ISO text here.
            const QString type = t[nx].text.toUpper();
            if (type == QLatin1String("DATETIME") || type == QLatin1String("DATE") || type == QLatin1String("SMALLDATETIME"))
                t[nx].text = QStringLiteral("TEXT");
        } else if (up == QLatin1String("WITH") && call) {
            const int end = hintListEnd(t, nx);
            if (end >= 0)
                for (int k = i; k <= end; ++k)
                    drop[k] = true;
        }
    }
    // Bare hint lists: "(NOLOCK)" not introduced by WITH.
    for (int i = 0; i < t.size(); ++i) {
        // Runs after the first pass, so lists already dropped after WITH are skipped. This catches
        // "FROM Items (NOLOCK)"; a call such as COUNT(*) isn't a hint list and stays.
        if (drop[i] || !isPunct(t[i], '('))
            continue;
        const int p = prevSignificant(t, i);
        if (p >= 0 && (t[p].kind == Kind::Word || t[p].kind == Kind::QuotedName) && !drop[p]) {
            const int end = hintListEnd(t, i);
            if (end >= 0)
                for (int k = i; k <= end; ++k)
                    drop[k] = true;
        }
    }
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < t.size(); ++i)
        if (!drop[i])
            out += t[i].text;
    return out;
}

QString quote(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // The check runs before any quoting, so a literal with a NUL or a broken surrogate is
        // never produced.
        bool bad = c.isNull() || c.isLowSurrogate();
        if (c.isHighSurrogate()) {
            bad = i + 1 >= n || !text[i + 1].isLowSurrogate();
            // Skips the low half of a valid pair so that it isn't later taken for a lone
            // surrogate.
            ++i;
        }
        if (bad)
            throw std::invalid_argument(
                QStringLiteral("Metin SQL'e yazılamaz: NUL ya da yarım UTF-16 karakteri içeriyor.").toStdString());
    }
    QString s = text;
    // "it's" becomes N'it''s'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1String("N'") + s + QLatin1Char('\'');
}

QString likeMetni(const QString &text)
{
    QString s = text;
    return s.replace(QLatin1Char('['), QLatin1String("[[]"));
}

QString likeSabit(const QString &text)
{
    // likeMetni runs first. In the other order the brackets added for '%' and '_' would be escaped
    // again, turning "[%]" into "[[]%]".
    return likeMetni(text).replace(QLatin1Char('%'), QLatin1String("[%]")).replace(QLatin1Char('_'), QLatin1String("[_]"));
}

} // namespace SqlText
