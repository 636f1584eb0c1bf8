#include "companydb/SirketFonksiyonlari.h"

#include <QString>
#include <sqlite3.h>

namespace {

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
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

} // namespace

void registerCompanyFunctions(sqlite3 *db)
{
    if (!db)
        return;
    for (int argc : {1, 2})
        sqlite3_create_function_v2(db, "af_EngChange", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   fnEngChange, nullptr, nullptr, nullptr);
}
