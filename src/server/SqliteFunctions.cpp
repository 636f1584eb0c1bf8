/*
 * Registers scalar functions and a collation on a SQLite connection so that statements rewritten
 * by SqlText::toSqlite (TSQL_LEFT, TSQL_RIGHT, quoted date parts, the LIKE form) give results
 * close to T-SQL. Dates travel as "yyyy-MM-dd HH:mm:ss" text. dateArg reads that text, or a day
 * number counted from 1900-01-01, into a QDateTime, and resultDate writes it back, with NULL for
 * an invalid value. Date part names go through partOf, DATEDIFF counts calendar boundaries with
 * Saat::gunFarki, and GETDATE reads Saat::simdi, so a clock fixed in tests also reaches SQL.
 */
#include "server/SqliteFunctions.h"
#include "server/Saat.h"
#include <QDateTime>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace {

const QDateTime &zeroDate()
{
    // Day 0 for numeric date arguments.
    static const QDateTime z(QDate(1900, 1, 1), QTime(0, 0));
    return z;
}

QString text(sqlite3_value *v)
{
    // The text is fetched before the byte count so that the length matches the UTF-8 form. SQL
    // NULL gives a null pointer and so an empty string.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context *ctx, const QDateTime &dt)
{
    if (!dt.isValid())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// A date argument: ISO text, or a number of days (with fraction) from 1900-01-01 as T-SQL reads it.
QDateTime dateArg(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // An integer counts whole days: 1 gives the second of January 1900.
        return zeroDate().addDays(sqlite3_value_int64(v));
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        const double days = std::floor(d);
        // The fraction is a part of a day: 1.5 gives day 1 plus 43200000 ms (noon), and -0.25
        // gives floor -1 plus 0.75 of a day (18:00 on the day before the base).
        return zeroDate().addDays(qint64(days)).addMSecs(qint64(std::llround((d - days) * 86400000.0)));
    }
    default: {
        const QString s = text(v).trimmed();
        // Only the first 19 characters are read, so a millisecond tail is ignored. After that,
        // minute precision and then a bare date at midnight are tried; anything else stays
        // invalid.
        QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        return dt;
    }
    }
}

enum class Part { Year, Quarter, Month, Day, Week, Hour, Minute, Second, Invalid };

Part partOf(const QString &word)
{
    const QString w = word.toUpper();
    if (w == "YEAR" || w == "YY" || w == "YYYY")
        return Part::Year;
    if (w == "QUARTER" || w == "QQ" || w == "Q")
        return Part::Quarter;
    if (w == "MONTH" || w == "MM" || w == "M")
        return Part::Month;
    // Day-of-year and weekday names count as plain days for DATEADD and DATEDIFF; fnDatePart reads
    // them separately.
    if (w == "DAY" || w == "DD" || w == "D" || w == "DAYOFYEAR" || w == "DY" || w == "Y" || w == "WEEKDAY" || w == "DW")
        return Part::Day;
    if (w == "WEEK" || w == "WK" || w == "WW")
        return Part::Week;
    if (w == "HOUR" || w == "HH")
        return Part::Hour;
    if (w == "MINUTE" || w == "MI" || w == "N")
        return Part::Minute;
    if (w == "SECOND" || w == "SS" || w == "S")
        return Part::Second;
    return Part::Invalid;
}

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, Saat::simdi()); }

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const Part p = partOf(text(argv[0]));
    const QDateTime d = dateArg(argv[2]);
    // An unknown part is an error even when the other arguments are NULL.
    if (p == Part::Invalid) {
        sqlite3_result_error(ctx, "DATEADD: unknown date part", -1);
        return;
    }
    if (!d.isValid() || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = sqlite3_value_int64(argv[1]);
    QDateTime r;
    switch (p) {
    case Part::Year: r = d.addYears(int(n)); break;
    // A quarter is added as three months.
    case Part::Quarter: r = d.addMonths(int(n * 3)); break;
    case Part::Month: r = d.addMonths(int(n)); break;
    case Part::Day: r = d.addDays(n); break;
    case Part::Week: r = d.addDays(n * 7); break;
    case Part::Hour: r = d.addSecs(n * 3600); break;
    case Part::Minute: r = d.addSecs(n * 60); break;
    case Part::Second: r = d.addSecs(n); break;
    case Part::Invalid: break;
    }
    resultDate(ctx, r);
}

// T-SQL counts the boundaries crossed between the two dates, not elapsed whole units.
qint64 boundaries(Part p, const QDateTime &a, const QDateTime &b)
{
    const QDate da = a.date(), db = b.date();
    const qint64 days = Saat::gunFarki(da, db);
    switch (p) {
    // Only calendar fields are compared, so the last day of one year to the first day of the next
    // counts as 1 year.
    case Part::Year: return db.year() - da.year();
    // Quarters are numbered continuously as year * 4 plus a quarter index of 0 to 3, so the
    // difference counts quarter starts crossed.
    case Part::Quarter: return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    case Part::Month: return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    case Part::Day: return days;
    case Part::Week: {
        // Weeks start on Sunday.
        auto sunday = [](const QDate &d) { return d.addDays(-(d.dayOfWeek() % 7)); };
        return sunday(da).daysTo(sunday(db)) / 7;
    }
    // Minutes are ignored: 10:59 to 11:00 gives 1, and 23:00 to 01:00 the next day gives 24 + (1 -
    // 23) = 2.
    case Part::Hour: return days * 24 + (b.time().hour() - a.time().hour());
    case Part::Minute: return (days * 24 + (b.time().hour() - a.time().hour())) * 60 + (b.time().minute() - a.time().minute());
    case Part::Second: {
        const qint64 mins = (days * 24 + (b.time().hour() - a.time().hour())) * 60 + (b.time().minute() - a.time().minute());
        // Milliseconds are ignored, so only whole-second boundaries count.
        return mins * 60 + (b.time().second() - a.time().second());
    }
    case Part::Invalid: break;
    }
    return 0;
}

void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const Part p = partOf(text(argv[0]));
    if (p == Part::Invalid) {
        sqlite3_result_error(ctx, "DATEDIFF: unknown date part", -1);
        return;
    }
    const QDateTime a = dateArg(argv[1]);
    const QDateTime b = dateArg(argv[2]);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, boundaries(p, a, b));
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString w = text(argv[0]).toUpper();
    const QDateTime d = dateArg(argv[1]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 r = 0;
    // Checked before partOf, which would map these names to Day.
    if (w == "DAYOFYEAR" || w == "DY" || w == "Y")
        r = d.date().dayOfYear();
    else if (w == "WEEKDAY" || w == "DW")
        r = d.date().dayOfWeek() % 7 + 1; // Sunday 1
    else {
        switch (partOf(w)) {
        case Part::Year: r = d.date().year(); break;
        case Part::Quarter: r = (d.date().month() - 1) / 3 + 1; break;
        case Part::Month: r = d.date().month(); break;
        case Part::Day: r = d.date().day(); break;
        // QDate's ISO week number, unlike the Sunday-based weeks of DATEDIFF.
        case Part::Week: r = d.date().weekNumber(); break;
        case Part::Hour: r = d.time().hour(); break;
        case Part::Minute: r = d.time().minute(); break;
        case Part::Second: r = d.time().second(); break;
        // Reached only for a valid date, so a NULL date gives NULL even when the part name is
        // unknown.
        case Part::Invalid: sqlite3_result_error(ctx, "DATEPART: unknown date part", -1); return;
        }
    }
    sqlite3_result_int64(ctx, r);
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative count is clamped to 0. Length is counted in UTF-16 code units.
    resultText(ctx, text(argv[0]).left(qMax<qint64>(0, sqlite3_value_int64(argv[1]))));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, text(argv[0]).right(qMax<qint64>(0, sqlite3_value_int64(argv[1]))));
}

void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString r;
    for (int i = 0; i < argc; ++i)
        r += text(argv[i]); // NULL counts as empty, as in T-SQL
    resultText(ctx, r);
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = text(argv[0]);
    // Only trailing spaces are dropped, so "ab  " gives 2 and leading spaces still count.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    sqlite3_result_int64(ctx, s.size());
}

// T-SQL LIKE under the server's case-insensitive collation: '%' any run, '_' one character,
// '[abc]', '[a-z]', '[^a]' a class ("[[]" is a literal '['), an optional escape character.
// A '[' without its ']' is an ordinary character.
int sinifSonu(const QString &p, int i)
{
    // Returns the index of the closing ']', or -1 when there is none. For "[[]" at 0, j moves past
    // the '[' at 1 and stops on the ']' at 2, so the class holds just '['.
    int j = i + 1;
    if (j < p.size() && p[j] == QLatin1Char('^'))
        ++j;
    if (j < p.size())
        ++j; // the first member may be ']' itself
    while (j < p.size() && p[j] != QLatin1Char(']'))
        ++j;
    return j < p.size() ? j : -1;
}

bool sinifta(const QString &p, int from, int to, QChar c)
{
    bool degil = false;
    // A leading '^' negates the class. The caller has already case-folded c, so pattern characters
    // are folded here too.
    if (from < to && p[from] == QLatin1Char('^')) {
        degil = true;
        ++from;
    }
    bool var = false;
    for (int k = from; k < to && !var; ++k) {
        // A range needs a character after the '-', so a '-' at the end, as in "[a-]", is matched
        // literally. With "[a-c]", 'B' folds to 'b' and falls inside.
        if (k + 2 < to && p[k + 1] == QLatin1Char('-')) {
            var = p[k].toCaseFolded() <= c && c <= p[k + 2].toCaseFolded();
            k += 2;
        } else {
            var = p[k].toCaseFolded() == c;
        }
    }
    return var != degil;
}

bool tsqlLike(const QString &p, const QString &m, QChar kacis)
{
    // Matches greedily but remembers the last '%' (yildizP) and the text position it started from
    // (yildizM). On a mismatch, that '%' takes one more character and matching resumes after it.
    int pi = 0, mi = 0, yildizP = -1, yildizM = 0;
    while (mi < m.size()) {
        bool ilerle = false;
        int sonraki = pi + 1;
        if (pi < p.size()) {
            const QChar c = p[pi];
            const QChar h = m[mi].toCaseFolded();
            // An escape character at the very end of the pattern has nothing after it, so it falls
            // through and is matched as an ordinary character.
            if (!kacis.isNull() && c == kacis && pi + 1 < p.size()) {
                ilerle = p[pi + 1].toCaseFolded() == h;
                sonraki = pi + 2;
            } else if (c == QLatin1Char('%')) {
                // A '%' first matches nothing; the backtrack below widens it.
                yildizP = pi++;
                yildizM = mi;
                continue;
            } else if (c == QLatin1Char('_')) {
                ilerle = true;
            } else if (c == QLatin1Char('[') && sinifSonu(p, pi) > 0) {
                const int son = sinifSonu(p, pi);
                ilerle = sinifta(p, pi + 1, son, h);
                sonraki = son + 1;
            } else {
                ilerle = c.toCaseFolded() == h;
            }
        }
        if (ilerle) {
            pi = sonraki;
            ++mi;
        } else if (yildizP >= 0) {
            // With "a%c" and "abc": the '%' is at 1 and starts at 1, 'c' fails on 'b', so the '%'
            // takes 'b' and 'c' then matches 'c'.
            pi = yildizP + 1;
            mi = ++yildizM;
        } else {
            return false;
        }
    }
    // After the text is used up, only trailing '%' may remain in the pattern.
    while (pi < p.size() && p[pi] == QLatin1Char('%'))
        ++pi;
    return pi == p.size();
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text[, escape]) implements "text LIKE pattern [ESCAPE e]".
    for (int i = 0; i < argc; ++i) {
        // A NULL pattern, text or escape gives NULL.
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString kacis = argc > 2 ? text(argv[2]) : QString();
    // The escape must be exactly one UTF-16 unit, so an empty or longer escape is an error.
    if (argc > 2 && kacis.size() != 1) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        return;
    }
    sqlite3_result_int(ctx, tsqlLike(text(argv[0]), text(argv[1]), kacis.isEmpty() ? QChar() : kacis[0]));
}

// NOCASE as the server compares codes: ASCII letters without regard to case, trailing spaces
// ignored ("ABC" = "abc "). Otherwise byte order, as SQLite's own NOCASE, so indexes stay valid.
int nocase(void *, int n1, const void *v1, int n2, const void *v2)
{
    const auto *a = static_cast<const unsigned char *>(v1);
    const auto *b = static_cast<const unsigned char *>(v2);
    // Trailing ASCII spaces are cut from both sides before comparing.
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    const int n = n1 < n2 ? n1 : n2;
    for (int i = 0; i < n; ++i) {
        // Only ASCII A to Z are folded; the UTF-8 bytes of other letters are compared as they
        // stand.
        const int x = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int y = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (x != y)
            return x - y;
    }
    // When one side is a prefix of the other, the shorter one sorts first.
    return n1 - n2;
}

void add(sqlite3 *db, const char *name, int args, bool deterministic,
         void (*fn)(sqlite3_context *, int, sqlite3_value **))
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

void registerTsqlFunctions(sqlite3 *db)
{
    // Not deterministic, because its result follows the clock from one call to the next.
    add(db, "GETDATE", 0, false, fnGetDate);
    add(db, "DATEADD", 3, true, fnDateAdd);
    add(db, "DATEDIFF", 3, true, fnDateDiff);
    add(db, "DATEPART", 2, true, fnDatePart);
    add(db, "TSQL_LEFT", 2, true, fnLeft);
    add(db, "TSQL_RIGHT", 2, true, fnRight);
    add(db, "CONCAT", -1, true, fnConcat);
    add(db, "LEN", 1, true, fnLen);
    // Registered for both two and three arguments, so this replaces SQLite's own LIKE operator,
    // with and without ESCAPE, on this connection.
    add(db, "like", 2, true, fnLike);
    add(db, "like", 3, true, fnLike);
    // Replaces the built-in NOCASE collation for this connection.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, nocase, nullptr);
}
