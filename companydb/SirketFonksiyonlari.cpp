/*
 * Registers the company's SQL functions on a raw SQLite handle and implements them as callbacks.
 * Text folding goes through karsilastirmaHarfi one UTF-16 unit at a time, so af_EngChange and the
 * search text agree letter for letter. The discount functions read their values through tekSayi,
 * which prepares, binds, steps once and finalizes a statement on the very connection that called
 * the function.
 */
#include "companydb/SirketFonksiyonlari.h"
#include "server/Tutar.h"

#include <QString>
#include <sqlite3.h>

// Explicit cases cover letters that toUpper alone would not bring to their base, such as 'İ',
// which is already upper case; everything else goes through toUpper, so 'Şişe' becomes 'SISE'.
QChar karsilastirmaHarfi(QChar c)
{
    switch (c.unicode()) {
    case u'ş': case u'Ş': case u'þ': case u'Þ':
        return QLatin1Char('S');
    case u'ı': case u'İ': case u'ý': case u'Ý': case u'i':
        return QLatin1Char('I');
    case u'ğ': case u'Ğ': case u'ð': case u'Ð':
        return QLatin1Char('G');
    case u'ü': case u'Ü':
        return QLatin1Char('U');
    case u'ö': case u'Ö':
        return QLatin1Char('O');
    case u'ç': case u'Ç':
        return QLatin1Char('C');
    default:
        return c.toUpper();
    }
}

namespace {

// NULL in gives NULL out; a second argument, when given, is never read.
void fnEngChange(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    QString s = QString::fromUtf8(p, sqlite3_value_bytes(argv[0]));
    for (QChar &c : s)
        c = karsilastirmaHarfi(c);
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes of b, which is freed when the function returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// One value from a statement on the calling connection; NULL when there is no row.
double tekSayi(sqlite3_context *ctx, const char *sql, sqlite3_value **argv, int adet, bool *bulundu)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *st = nullptr;
    *bulundu = false;
    double v = 0;
    // On a prepare failure the error goes to the calling context, and 0 comes back with bulundu
    // false.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return 0;
    }
    for (int i = 0; i < adet; ++i)
        sqlite3_bind_value(st, i + 1, argv[i]);
    // Only the first row counts; no row or a NULL first column leaves bulundu false and v at 0.
    if (sqlite3_step(st) == SQLITE_ROW) {
        *bulundu = sqlite3_column_type(st, 0) != SQLITE_NULL;
        v = sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
    return v;
}

// af_KosulIskonto(n, condition, brand, stock): rate n (1..4) of the condition for the brand,
// else of the condition's default row; a net-price campaign has none, a percentage campaign
// takes the fourth. Same rule as VW_SATIS.
void fnKosulIskonto(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int n = sqlite3_value_int(argv[0]);
    if (n < 1 || n > 4) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    bool var = false;
    // The campaign kind is looked up by the stock code, the fourth argument; an unknown item falls
    // through to the condition rates.
    const double kampanya = tekSayi(ctx, "SELECT KAMPANYA FROM TB_STOKSABIT WHERE STOK_KODU = ?1", argv + 3, 1, &var);
    if (var && kampanya == 1) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    if (var && kampanya == 2 && n == 4) {
        sqlite3_result_double(ctx, tekSayi(ctx, "SELECT KMP_ORAN FROM TB_STOKSABIT WHERE STOK_KODU = ?1", argv + 3, 1, &var));
        return;
    }
    // One statement per rate, because a column name cannot be a bound parameter; n picks entry n -
    // 1.
    static const char *const sorgu[] = {
        "SELECT ISK1 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ?2",
        "SELECT ISK2 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ?2",
        "SELECT ISK3 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ?2",
        "SELECT ISK4 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ?2",
    };
    static const char *const varsayilan[] = {
        "SELECT ISK1 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ''",
        "SELECT ISK2 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ''",
        "SELECT ISK3 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ''",
        "SELECT ISK4 FROM TB_KOSULDETAY WHERE KOSUL_KODU = ?1 AND MARKA = ''",
    };
    // With no row for the brand, the empty-brand row is tried, binding only the condition. For n =
    // 2 and no row for the brand, the result is ISK2 of the default row, or 0 when there is none.
    double v = tekSayi(ctx, sorgu[n - 1], argv + 1, 2, &var);
    if (!var)
        v = tekSayi(ctx, varsayilan[n - 1], argv + 1, 1, &var);
    sqlite3_result_double(ctx, var ? v : 0);
}

// af_IskontoKisiti(stock): the largest extra discount a representative may give on the item.
void fnIskontoKisiti(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    bool var = false;
    const double v = tekSayi(ctx, "SELECT ISK_KISIT FROM TB_STOKSABIT WHERE STOK_KODU = ?1", argv, 1, &var);
    // The cast cuts toward zero, so a stored limit of 12.7 gives 12.
    sqlite3_result_int64(ctx, var ? sqlite3_int64(v) : 0);
}

// af_Kurus(amount): the amount in cents by the program's one money rule (halves away from zero).
void fnKurus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, Tutar::kurus(sqlite3_value_double(argv[0])));
}

} // namespace

void registerCompanyFunctions(sqlite3 *db)
{
    if (!db)
        return;
    // One registration per arity sends one- and two-argument calls to the same callback. Only the
    // two pure functions are marked deterministic, because the lookups depend on table contents.
    for (int argc : {1, 2})
        sqlite3_create_function_v2(db, "af_EngChange", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   fnEngChange, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "af_KosulIskonto", 4, SQLITE_UTF8, nullptr, fnKosulIskonto, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "af_Kurus", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnKurus, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "af_IskontoKisiti", 1, SQLITE_UTF8, nullptr, fnIskontoKisiti, nullptr, nullptr, nullptr);
}
