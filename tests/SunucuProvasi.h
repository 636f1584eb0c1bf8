#pragma once
// The client's statements as the server would receive them: every statement sent through the
// database layer is recorded with its bound values and run again through the ODBC road (SQLite
// ODBC driver) on a copy of the company taken before the road. The copy is declared as strictly
// as the server's tables: the embedded file's type and width checks, NOT NULL, and no column
// defaults (a NOT NULL column an insert leaves out is refused). Procedure calls go into tables
// of their parameters declared NOT NULL. A refused statement is a test failure naming it.
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/SqlText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace Prova {

// A value the drivers bind as NULL: no value, a typed null, a null text, a null date.
inline bool bos(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    default:
        return false;
    }
}

inline QString metinle(const TGonderilenKomut &k)
{
    QStringList d;
    for (int i = 0; i < k.adlar.size(); ++i)
        d << k.adlar[i] + QStringLiteral("=") + (bos(k.degerler[i]) ? QStringLiteral("NULL") : k.degerler[i].toString());
    return (k.prosedur.isEmpty() ? k.sql : k.prosedur) + QStringLiteral(" [") + d.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The CREATE TABLE text without its DEFAULT clauses (a literal, a signed number, a word or a
// parenthesised expression each).
inline QString varsayilansiz(const QString &sql)
{
    QString out;
    int i = 0;
    const int n = int(sql.size());
    auto kelimeSinirinda = [&](int p) { return p == 0 || !(sql[p - 1].isLetterOrNumber() || sql[p - 1] == QLatin1Char('_')); };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n && sql[j] != c)
                ++j;
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (kelimeSinirinda(i) && sql.mid(i, 7).compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0 &&
            (i + 7 >= n || !sql[i + 7].isLetterOrNumber())) {
            int j = i + 7;
            while (j < n && sql[j].isSpace())
                ++j;
            if (j < n && sql[j] == QLatin1Char('(')) {
                int derinlik = 0;
                for (; j < n; ++j) {
                    if (sql[j] == QLatin1Char('('))
                        ++derinlik;
                    else if (sql[j] == QLatin1Char(')') && --derinlik == 0) {
                        ++j;
                        break;
                    }
                }
            } else if (j < n && sql[j] == QLatin1Char('\'')) {
                for (++j; j < n; ++j)
                    if (sql[j] == QLatin1Char('\'')) {
                        if (j + 1 < n && sql[j + 1] == QLatin1Char('\''))
                            ++j;
                        else {
                            ++j;
                            break;
                        }
                    }
            } else {
                if (j < n && (sql[j] == QLatin1Char('-') || sql[j] == QLatin1Char('+')))
                    ++j;
                while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('.') || sql[j] == QLatin1Char('_')))
                    ++j;
            }
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

class TSunucuProvasi
{
public:
    // `sirket`: the company as it is before the road; its copy goes to `kopya`.
    TSunucuProvasi(const QString &sirket, const QString &kopya) : m_kopya(kopya)
    {
        EXPECT_TRUE(QFile::copy(sirket, kopya));
        varsayilanlariKaldir();
        TQuery::setKomutIzleyici([this](const TGonderilenKomut &k) { giden.append(k); });
    }
    ~TSunucuProvasi() { TQuery::setKomutIzleyici({}); }

    // Runs every recorded statement on the strict copy; returns how many ran.
    int calistir()
    {
        TQuery::setKomutIzleyici({});
        TConnectionSettings s;
        s.kind = TBaglantiTuru::Odbc;
        s.odbcConnectionString = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(m_kopya);
        sunucu = std::make_unique<TConnection>(s);
        sunucu->open();
        int calisan = 0;
        for (const TGonderilenKomut &k : giden) {
            TQuery q(*sunucu);
            try {
                if (!k.prosedur.isEmpty()) {
                    const QString tablo = QStringLiteral("PRM_") + k.prosedur;
                    QStringList kolon, isaret;
                    for (const QString &a : k.adlar) {
                        kolon << a + QStringLiteral(" NOT NULL");
                        isaret << QLatin1Char(':') + a;
                    }
                    if (kolon.isEmpty())
                        continue;
                    executeSql(*sunucu, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(tablo, kolon.join(',')));
                    q.setSql(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tablo, isaret.join(',')));
                } else {
                    // The server's dialect is the embedded one here, as the data source is SQLite;
                    // GETDATE() is the one T-SQL function of these roads it lacks (the embedded
                    // connection registers it).
                    static const QRegularExpression getdate(QStringLiteral("\\bGETDATE\\s*\\(\\s*\\)"),
                                                            QRegularExpression::CaseInsensitiveOption);
                    q.setSql(SqlText::toSqlite(k.sql).replace(getdate, QStringLiteral("datetime('now', 'localtime')")));
                }
                for (int i = 0; i < k.adlar.size(); ++i)
                    q.setParam(k.adlar[i], k.degerler[i]);
                if (k.prosedur.isEmpty() && k.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
                    q.open();
                else
                    q.execute();
                ++calisan;
            } catch (const TDbError &e) {
                ADD_FAILURE() << metinle(k).toStdString() << "\n  -> " << e.driverText().toStdString();
            }
        }
        return calisan;
    }

    // No value left the client as NULL, but for the arguments named in `izinli` (procedure
    // parameter or statement marker names).
    void nullYok(const QStringList &izinli = {}) const
    {
        for (const TGonderilenKomut &k : giden)
            for (int i = 0; i < k.degerler.size(); ++i)
                if (!izinli.contains(k.adlar.value(i), Qt::CaseInsensitive))
                    EXPECT_FALSE(bos(k.degerler[i])) << metinle(k).toStdString();
    }

    bool gonderildi(const QString &parca) const
    {
        for (const TGonderilenKomut &k : giden)
            if (k.prosedur.compare(parca, Qt::CaseInsensitive) == 0 || k.sql.contains(parca, Qt::CaseInsensitive))
                return true;
        return false;
    }

    QVector<TGonderilenKomut> giden;
    std::unique_ptr<TConnection> sunucu;

private:
    // The server has no defaults for these columns: the copy's tables lose theirs.
    void varsayilanlariKaldir()
    {
        const QString ad = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(m_kopya);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%DEFAULT%'")));
            QVector<std::pair<QString, QString>> tablolar;
            while (q.next())
                tablolar.append({q.value(0).toString(), varsayilansiz(q.value(1).toString())});
            q.finish();
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA writable_schema = ON")));
            for (const auto &[tablo, sql] : tablolar) {
                ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?")));
                q.addBindValue(sql);
                q.addBindValue(tablo);
                ASSERT_TRUE(q.exec()) << tablo.toStdString();
            }
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA writable_schema = OFF")));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    }

    QString m_kopya;
};

} // namespace Prova
