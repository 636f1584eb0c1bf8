#include "companydb/KatiDenetim.h"
#include "server/Connection.h"
#include "server/Query.h"
#include <QRegularExpression>
#include <QStringList>

namespace KatiDenetim {
namespace {

const QString kOnek = QStringLiteral("TR_KATI_");

QString kimlik(const QString &ad) { return QLatin1Char('"') + QString(ad).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }
QString metin(const QString &s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Ordinary tables of the file: not SQLite's own, not virtual tables nor their shadow tables.
QStringList tablolar(TConnection &conn)
{
    QStringList t;
    const TRecordSet rs =
        openQuery(conn, QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' ORDER BY name"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString ad = rs.cell(r, 0).toString();
        if (!ad.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            t << ad;
    }
    return t;
}

} // namespace

// Plain comparisons only: an IN list builds a temporary index on every run of the trigger,
// which made a bulk insert into the wide stock table a hundred times slower.
TKural kural(const QString &tablo, const QString &kolon, const QString &bildirilenTur, const QString &deger)
{
    static const QRegularExpression genislikli(QStringLiteral("^(N?VARCHAR|N?CHAR|CHARACTER|VARYING CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const QString tur = bildirilenTur.simplified().toUpper();
    const QString yer = QStringLiteral(" Table '%1', column '%2'.").arg(tablo, kolon);
    const auto m = genislikli.match(tur);
    if (m.hasMatch())
        return {QStringLiteral("(typeof(%1) = 'text' AND length(%1) > %2)").arg(deger, m.captured(2)),
                QStringLiteral("String or binary data would be truncated in table '%1', column '%2'.").arg(tablo, kolon)};
    const QString kok = tur.section(QLatin1Char('('), 0, 0).trimmed();
    if (kok == QLatin1String("INTEGER") || kok == QLatin1String("INT") || kok == QLatin1String("BIGINT") ||
        kok == QLatin1String("SMALLINT") || kok == QLatin1String("TINYINT") || kok == QLatin1String("BIT"))
        return {QStringLiteral("(typeof(%1) <> 'integer' AND %1 IS NOT NULL)").arg(deger),
                QStringLiteral("Conversion failed when converting the value to data type int.") + yer};
    if (kok == QLatin1String("FLOAT") || kok == QLatin1String("REAL") || kok == QLatin1String("DOUBLE") ||
        kok == QLatin1String("NUMERIC") || kok == QLatin1String("DECIMAL") || kok == QLatin1String("MONEY"))
        return {QStringLiteral("(typeof(%1) = 'text' OR typeof(%1) = 'blob')").arg(deger),
                QStringLiteral("Error converting data type varchar to float.") + yer};
    if (kok == QLatin1String("DATETIME") || kok == QLatin1String("DATE") || kok == QLatin1String("SMALLDATETIME"))
        return {QStringLiteral("(typeof(%1) <> 'null' AND (typeof(%1) <> 'text' OR julianday(%1) IS NULL))").arg(deger),
                QStringLiteral("Conversion failed when converting date and/or time from character string.") + yer};
    // BLOB, TEXT and an undeclared type take any value, as image, varchar(max) and sql_variant.
    return {};
}

QString betik(TConnection &conn)
{
    const TRecordSet eski = openQuery(
        conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, 8) = 'TR_KATI_'"));
    QString sql;
    for (int r = 0; r < eski.recordCount(); ++r)
        sql += QStringLiteral("DROP TRIGGER %1;\n").arg(kimlik(eski.cell(r, 0).toString()));
    for (const QString &tablo : tablolar(conn)) {
        const TRecordSet kolonlar =
            openQuery(conn, QStringLiteral("SELECT name, type FROM pragma_table_info(:T)"), {{QStringLiteral("T"), tablo}});
        QStringList ekle, degis;
        for (int r = 0; r < kolonlar.recordCount(); ++r) {
            const QString kolon = kolonlar.cell(r, 0).toString(), tur = kolonlar.cell(r, 1).toString();
            const QString yeni = QStringLiteral("NEW.") + kimlik(kolon);
            const TKural k = kural(tablo, kolon, tur, yeni);
            if (k.kosul.isEmpty())
                continue;
            ekle << QStringLiteral("WHEN %1 THEN RAISE(ABORT, %2)").arg(k.kosul, metin(k.mesaj));
            // A row stored before these rules keeps its old value until that column changes;
            // compared byte by byte, as NOCASE would let trailing spaces through.
            degis << QStringLiteral("WHEN %1 IS NOT OLD.%2 COLLATE BINARY AND %3 THEN RAISE(ABORT, %4)")
                         .arg(yeni, kimlik(kolon), k.kosul, metin(k.mesaj));
        }
        // Every table gets its pair, also one with nothing to check, so a missing pair shows a
        // table built after the last generation.
        const QString bos = QStringLiteral("SELECT 1;");
        auto govde = [&](const QStringList &d) {
            return d.isEmpty() ? bos : QStringLiteral("SELECT CASE %1 END;").arg(d.join(QLatin1Char(' ')));
        };
        sql += QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 BEGIN %3 END;\n")
                   .arg(kimlik(kOnek + QStringLiteral("EKLE_") + tablo), kimlik(tablo), govde(ekle));
        sql += QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 BEGIN %3 END;\n")
                   .arg(kimlik(kOnek + QStringLiteral("DEGIS_") + tablo), kimlik(tablo), govde(degis));
    }
    return sql;
}

bool eksik(TConnection &conn)
{
    const TRecordSet rs = openQuery(
        conn, QStringLiteral("SELECT COUNT(*) FROM pragma_table_list t WHERE t.schema = 'main' AND t.type = 'table' "
                             "AND substr(t.name, 1, 7) <> 'sqlite_' AND NOT EXISTS (SELECT 1 FROM sqlite_master g "
                             "WHERE g.type = 'trigger' AND g.name = 'TR_KATI_EKLE_' + t.name)"));
    return rs.cell(0, 0).toLongLong() > 0;
}

} // namespace KatiDenetim
