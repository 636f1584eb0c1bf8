// The T-SQL scripts a distributor installs (sunucu/) against the embedded company database that
// the client is developed and tested on: the same tables, columns, types, widths, nullability,
// defaults, keys and indexes, the same view columns and functions. The embedded side is read
// from a freshly created company (what its schema files produce), the server side from the
// scripts compiled into the installation tool.
#include "companydb/CompanyDb.h"
#include "server/Connection.h"
#include "server/SunucuBetikleri.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One column as compared. tur holds the server spelling, and a null varsayilan means no default,
// which kolonMetni prints as "-".
struct TKolon
{
    QString ad, tur, varsayilan;
    bool bosOlabilir = true;
};

// kosul is a partial index's WHERE condition with whitespace collapsed; it is empty for a full
// index.
struct TIndeks
{
    bool tekil = false;
    QStringList kolonlar;
    QString kosul;
};

// kolonlar keeps declaration order because columns are compared position by position; birincil is
// in key order; tekiller holds the unique constraints in the order read.
struct TTablo
{
    QList<TKolon> kolonlar;
    QStringList birincil;
    QList<QStringList> tekiller;
    QMap<QString, TIndeks> indeksler; // by upper-case name
};

// Both readers fill this same shape so farklar can compare them directly; upper-case keys make
// differences in name case irrelevant. The embedded side may list several argument counts for one
// function, while the script side stores one.
struct TSema
{
    QMap<QString, TTablo> tablolar;          // by upper-case name
    QMap<QString, QStringList> gorunumler;   // view columns, by upper-case name
    QMap<QString, QList<int>> fonksiyonlar;  // argument counts, by upper-case name
};

// Collapses whitespace so index conditions compare the same however they are laid out.
QString tekBosluk(QString s) { return s.simplified(); }

// Splits on commas and trims each name: "A, B" gives ["A", "B"].
QStringList kolonListesi(const QString &s)
{
    QStringList l;
    for (const QString &k : s.split(QLatin1Char(',')))
        l.append(k.trimmed());
    return l;
}

// Declared embedded types as the server spells them.
QString sunucuTuru(const QString &gomulu)
{
    // Spaces are removed and the type upper-cased, so "varchar (20)" becomes "VARCHAR(20)"; only
    // INTEGER, BLOB and TEXT are renamed, other types are returned as they are.
    const QString t = gomulu.toUpper().remove(QLatin1Char(' '));
    if (t == QLatin1String("INTEGER"))
        return QStringLiteral("INT");
    if (t == QLatin1String("BLOB"))
        return QStringLiteral("VARBINARY(MAX)");
    if (t == QLatin1String("TEXT"))
        return QStringLiteral("VARCHAR(MAX)");
    return t;
}

// A default in one form for both sides: the current time as GETDATE(), N'..' as '..'.
QString varsayilan(QString v)
{
    v = v.trimmed();
    // Outer parentheses are stripped repeatedly: "(('H'))" gives 'H'.
    while (v.startsWith(QLatin1Char('(')) && v.endsWith(QLatin1Char(')')))
        v = v.mid(1, v.size() - 2).trimmed();
    // The embedded current-time defaults, strftime(...'now'...) and CURRENT_TIMESTAMP, both map to
    // GETDATE(), so a script default of GETDATE() compares equal.
    if (v.startsWith(QLatin1String("strftime("), Qt::CaseInsensitive) &&
        v.contains(QLatin1String("'now'"), Qt::CaseInsensitive))
        return QStringLiteral("GETDATE()");
    if (v.compare(QLatin1String("CURRENT_TIMESTAMP"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("GETDATE()");
    // Only the N is removed: N'x' becomes 'x'.
    if (v.startsWith(QLatin1String("N'")))
        v.remove(0, 1);
    return v;
}

TSema gomuluSema(TConnection &c)
{
    TSema s;
    QSqlDatabase db = c.database();
    // Runs a query and returns its rows; a failed query is reported through EXPECT_TRUE but
    // reading continues with whatever rows it gave.
    auto satirlar = [&](const QString &sql) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QList<QSqlRecord> l;
        while (q.next())
            l.append(q.record());
        return l;
    };
    // Views contribute only their column names; tables listed by betiklenmeyenTablolar are skipped
    // because the scripts do not carry them.
    for (const QSqlRecord &t : satirlar(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')"))) {
        const QString ad = t.value(0).toString();
        if (t.value(1).toString() == QLatin1String("view")) {
            QStringList kolonlar;
            for (const QSqlRecord &k : satirlar(QStringLiteral("PRAGMA table_info('%1')").arg(ad)))
                kolonlar.append(k.value(QStringLiteral("name")).toString());
            s.gorunumler.insert(ad.toUpper(), kolonlar);
            continue;
        }
        if (SunucuBetikleri::betiklenmeyenTablolar().contains(ad))
            continue;
        TTablo tablo;
        // Keyed by the column's position within the key, so values() lists key columns in key
        // order: pk 2 on A and pk 1 on B gives [B, A].
        QMap<int, QString> birincil;
        const auto bilgiler = satirlar(QStringLiteral("PRAGMA table_info('%1')").arg(ad));
        for (const QSqlRecord &k : bilgiler) {
            const int pk = k.value(QStringLiteral("pk")).toInt();
            const QString tur = k.value(QStringLiteral("type")).toString();
            TKolon kolon{k.value(QStringLiteral("name")).toString(), sunucuTuru(tur),
                         k.value(QStringLiteral("dflt_value")).isNull() ? QString()
                                                                        : varsayilan(k.value(QStringLiteral("dflt_value")).toString()),
                         k.value(QStringLiteral("notnull")).toInt() == 0};
            // The row id column (INTEGER PRIMARY KEY) never holds NULL: a NULL insert numbers the row.
            if (pk > 0 && tur.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                kolon.bosOlabilir = false;
            if (pk > 0)
                birincil.insert(pk, kolon.ad);
            tablo.kolonlar.append(kolon);
        }
        tablo.birincil = birincil.values();
        // SQLite's origin column: a primary-key index ("pk") is skipped because the key is
        // compared through birincil, an index from a UNIQUE constraint ("u") goes into tekiller,
        // and the rest become named indexes.
        for (const QSqlRecord &i : satirlar(QStringLiteral("PRAGMA index_list('%1')").arg(ad))) {
            const QString iad = i.value(QStringLiteral("name")).toString();
            const QString kaynak = i.value(QStringLiteral("origin")).toString();
            QStringList kolonlar;
            for (const QSqlRecord &k : satirlar(QStringLiteral("PRAGMA index_info('%1')").arg(iad)))
                kolonlar.append(k.value(QStringLiteral("name")).toString());
            if (kaynak == QLatin1String("pk"))
                continue;
            if (kaynak == QLatin1String("u")) {
                tablo.tekiller.append(kolonlar);
                continue;
            }
            TIndeks x{i.value(QStringLiteral("unique")).toInt() != 0, kolonlar, QString()};
            if (i.value(QStringLiteral("partial")).toInt() != 0) {
                const QString sql =
                    satirlar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(iad)).value(0).value(0).toString();
                // The condition is the stored CREATE INDEX text after the last " WHERE "; 7 is the
                // length of " WHERE ".
                const qsizetype w = sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
                x.kosul = tekBosluk(sql.mid(w + 7));
            }
            tablo.indeksler.insert(iad.toUpper(), x);
        }
        s.tablolar.insert(ad.toUpper(), tablo);
    }
    // Only functions whose names start with af_ are compared; a name registered with several
    // argument counts gets one entry per count.
    for (const QSqlRecord &f : satirlar(QStringLiteral("SELECT name, narg FROM pragma_function_list")))
        if (f.value(0).toString().startsWith(QLatin1String("af_"), Qt::CaseInsensitive))
            s.fonksiyonlar[f.value(0).toString().toUpper()].append(f.value(1).toInt());
    return s;
}

// Reads the scripts in the regular form they are written in; a line inside a table that does
// not have that form is reported, so the reader cannot pass over what it does not understand.
TSema betikSemasi(const QList<TSunucuBetigi> &betikler, QStringList &okunamayan)
{
    // The patterns are anchored and spaced exactly as the scripts are written, and each must match
    // a whole trimmed line.
    static const QRegularExpression tabloBas(QStringLiteral("^CREATE TABLE dbo\\.(\\w+) \\($"));
    // Captures the name, the type with an optional (n) or (MAX), NULL or NOT NULL and an optional
    // default; IDENTITY(1,1) and a trailing comma are accepted and ignored. Example: "STOK_ADI
    // VARCHAR(100) NOT NULL DEFAULT ''," gives STOK_ADI, VARCHAR(100), NOT NULL and ''.
    static const QRegularExpression kolon(QStringLiteral(
        "^(\\w+)\\s+([A-Z]+(?:\\((?:\\d+|MAX)\\))?)(?: IDENTITY\\(1,1\\))? (NOT NULL|NULL)(?: DEFAULT (.+?))?,?$"));
    static const QRegularExpression birincil(QStringLiteral("^CONSTRAINT \\w+ PRIMARY KEY \\(([^)]*)\\),?$"));
    static const QRegularExpression tekil(QStringLiteral("^CONSTRAINT \\w+ UNIQUE \\(([^)]*)\\),?$"));
    static const QRegularExpression indeks(
        QStringLiteral("^CREATE (UNIQUE )?INDEX (\\w+) ON dbo\\.(\\w+) \\(([^)]*)\\)(?: WHERE (.+?))?;$"));
    static const QRegularExpression gorunum(QStringLiteral("^CREATE OR ALTER VIEW dbo\\.(\\w+) \\(([^)]*)\\)$"));
    static const QRegularExpression fonksiyon(QStringLiteral("^CREATE OR ALTER FUNCTION dbo\\.(\\w+) \\((.*)\\)$"));

    TSema s;
    for (const TSunucuBetigi &b : betikler) {
        // tablo points at the table being read from its CREATE TABLE line until ");" and is reset
        // for each script, so an unclosed table does not carry into the next script.
        TTablo *tablo = nullptr;
        QString tabloAdi;
        for (const QString &ham : b.metin.split(QLatin1Char('\n'))) {
            const QString satir = ham.trimmed();
            // Comment lines (only those starting with --) and blank lines are skipped both inside
            // and outside tables.
            if (satir.startsWith(QLatin1String("--")) || satir.isEmpty())
                continue;
            QRegularExpressionMatch m;
            if (tablo) {
                if (satir == QLatin1String(");")) {
                    tablo = nullptr;
                } else if ((m = kolon.match(satir)).hasMatch()) {
                    tablo->kolonlar.append({m.captured(1), m.captured(2),
                                            m.captured(4).isEmpty() ? QString() : varsayilan(m.captured(4)),
                                            m.captured(3) == QLatin1String("NULL")});
                } else if ((m = birincil.match(satir)).hasMatch()) {
                    tablo->birincil = kolonListesi(m.captured(1));
                } else if ((m = tekil.match(satir)).hasMatch()) {
                    tablo->tekiller.append(kolonListesi(m.captured(1)));
                } else {
                    // Inside a table any other line is reported with its script and table name;
                    // outside a table, lines that match no pattern (GO, bodies of procedures) are
                    // ignored.
                    okunamayan.append(QStringLiteral("%1, %2: %3").arg(b.ad, tabloAdi, satir));
                }
            } else if ((m = tabloBas.match(satir)).hasMatch()) {
                tabloAdi = m.captured(1);
                tablo = &s.tablolar[tabloAdi.toUpper()];
            } else if ((m = indeks.match(satir)).hasMatch()) {
                // operator[] creates the table entry if the index is read before its table; UNIQUE
                // is optional in the pattern, and the condition is whitespace-collapsed.
                s.tablolar[m.captured(3).toUpper()].indeksler.insert(
                    m.captured(2).toUpper(), TIndeks{!m.captured(1).isEmpty(), kolonListesi(m.captured(4)), tekBosluk(m.captured(5))});
            } else if ((m = gorunum.match(satir)).hasMatch()) {
                s.gorunumler.insert(m.captured(1).toUpper(), kolonListesi(m.captured(2)));
            } else if ((m = fonksiyon.match(satir)).hasMatch()) {
                // The argument count is the number of '@' in the parameter list: "@Tutar FLOAT"
                // gives 1.
                s.fonksiyonlar.insert(m.captured(1).toUpper(), {int(m.captured(2).count(QLatin1Char('@')))});
            }
        }
    }
    return s;
}

// One string per column, so a difference in any field shows; for example "A INT NOT NULL DEFAULT
// 0".
QString kolonMetni(const TKolon &k)
{
    return QStringLiteral("%1 %2 %3 DEFAULT %4")
        .arg(k.ad, k.tur, k.bosOlabilir ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"),
             k.varsayilan.isNull() ? QStringLiteral("-") : k.varsayilan);
}

// For example "UNIQUE (A,B) WHERE X = 'E'"; a full non-unique index is just "(A,B)".
QString indeksMetni(const TIndeks &i)
{
    return QStringLiteral("%1(%2)%3").arg(i.tekil ? QStringLiteral("UNIQUE ") : QString(), i.kolonlar.join(QLatin1Char(',')),
                                          i.kosul.isEmpty() ? QString() : QStringLiteral(" WHERE ") + i.kosul);
}

// Every difference as a line: what the embedded schema has and what the scripts have.
QStringList farklar(const TSema &g, const TSema &b)
{
    QStringList f;
    for (auto it = g.tablolar.cbegin(); it != g.tablolar.cend(); ++it) {
        // A table missing from the scripts is reported once and its parts are not compared.
        if (!b.tablolar.contains(it.key())) {
            f.append(QStringLiteral("%1: betiklerde yok (istemcinin nesnesi değilse SunucuBetikleri::betiklenmeyenTablolar listesine nedeniyle ekleyin)").arg(it.key()));
            continue;
        }
        const TTablo &gt = *it;
        const TTablo &bt = b.tablolar[it.key()];
        // Columns are compared up to the longer list, and a missing side shows as "(yok)", so one
        // inserted column reports every later position.
        const int n = int(std::max(gt.kolonlar.size(), bt.kolonlar.size()));
        for (int i = 0; i < n; ++i) {
            const QString gk = i < gt.kolonlar.size() ? kolonMetni(gt.kolonlar[i]) : QStringLiteral("(yok)");
            const QString bk = i < bt.kolonlar.size() ? kolonMetni(bt.kolonlar[i]) : QStringLiteral("(yok)");
            if (gk != bk)
                f.append(QStringLiteral("%1 kolon %2: gömülü %3, betik %4").arg(it.key()).arg(i + 1).arg(gk, bk));
        }
        // An embedded key column that accepts NULL is reported even when both sides agree; the
        // INTEGER row-id case was already made not-null while reading.
        for (const TKolon &k : gt.kolonlar)
            if (k.bosOlabilir && gt.birincil.contains(k.ad))
                f.append(QStringLiteral("%1.%2: gömülü şemada anahtar kolonu NULL alabiliyor, sunucu almaz").arg(it.key(), k.ad));
        if (gt.birincil != bt.birincil)
            f.append(QStringLiteral("%1 birincil anahtar: gömülü (%2), betik (%3)")
                         .arg(it.key(), gt.birincil.join(QLatin1Char(',')), bt.birincil.join(QLatin1Char(','))));
        // Unique constraints are compared as ordered lists, so the same constraints read in
        // another order also count as a difference.
        if (gt.tekiller != bt.tekiller)
            f.append(QStringLiteral("%1 tekil kısıtlar farklı").arg(it.key()));
        // The union of both sides' index names, so an index present on only one side is reported
        // too.
        QStringList adlar = gt.indeksler.keys() + bt.indeksler.keys();
        adlar.removeDuplicates();
        for (const QString &ad : adlar) {
            const QString gi = gt.indeksler.contains(ad) ? indeksMetni(gt.indeksler[ad]) : QStringLiteral("(yok)");
            const QString bi = bt.indeksler.contains(ad) ? indeksMetni(bt.indeksler[ad]) : QStringLiteral("(yok)");
            if (gi != bi)
                f.append(QStringLiteral("%1 indeks %2: gömülü %3, betik %4").arg(it.key(), ad, gi, bi));
        }
    }
    for (auto it = b.tablolar.cbegin(); it != b.tablolar.cend(); ++it)
        if (!g.tablolar.contains(it.key()))
            f.append(QStringLiteral("%1: betikte var, gömülü şemada yok").arg(it.key()));
    for (auto it = g.gorunumler.cbegin(); it != g.gorunumler.cend(); ++it) {
        // value() gives an empty list for a view missing from the scripts, so such a view is
        // reported with an empty script column list.
        if (b.gorunumler.value(it.key()) != *it)
            f.append(QStringLiteral("görünüm %1: gömülü (%2), betik (%3)")
                         .arg(it.key(), it->join(QLatin1Char(',')), b.gorunumler.value(it.key()).join(QLatin1Char(','))));
    }
    for (auto it = b.gorunumler.cbegin(); it != b.gorunumler.cend(); ++it)
        if (!g.gorunumler.contains(it.key()))
            f.append(QStringLiteral("görünüm %1: betikte var, gömülü şemada yok").arg(it.key()));
    for (auto it = g.fonksiyonlar.cbegin(); it != g.fonksiyonlar.cend(); ++it) {
        const QList<int> bs = b.fonksiyonlar.value(it.key());
        // The script's single count must be one of the embedded counts; a missing function gives
        // an empty list and is reported.
        if (bs.isEmpty() || !it->contains(bs.first()))
            f.append(QStringLiteral("fonksiyon %1: betikte yok ya da argüman sayısı gömülü olanınkinden farklı").arg(it.key()));
    }
    for (auto it = b.fonksiyonlar.cbegin(); it != b.fonksiyonlar.cend(); ++it)
        if (!g.fonksiyonlar.contains(it.key()))
            f.append(QStringLiteral("fonksiyon %1: betikte var, gömülü bağlantıda yok").arg(it.key()));
    return f;
}

} // namespace

TEST(SunucuBetikleri, ScriptsAndEmbeddedSchemaDescribeTheSameObjects)
{
    QTemporaryDir dir;
    // A fresh company database in a temporary directory, built by the embedded schema files, so no
    // earlier run affects the comparison.
    auto c = CompanyDb::openEmbedded(dir.filePath("sirket.db"));
    const TSema gomulu = gomuluSema(*c);
    // More than 40 tables keeps an empty or failed read from passing with no differences.
    ASSERT_GT(gomulu.tablolar.size(), 40);

    QStringList okunamayan;
    const TSema betik = betikSemasi(SunucuBetikleri::hepsi(), okunamayan);
    // Unreadable lines are reported apart from differences, since a skipped line would otherwise
    // hide whatever it declares.
    EXPECT_TRUE(okunamayan.isEmpty()) << "Okunamayan betik satırları:\n" << okunamayan.join('\n').toStdString();
    const QStringList f = farklar(gomulu, betik);
    EXPECT_TRUE(f.isEmpty()) << "Gömülü şema ile sunucu betikleri ayrışmış:\n" << f.join('\n').toStdString();
}

// The comparison must see a change of each kind; otherwise an empty difference list proves nothing.
TEST(SunucuBetikleri, ComparisonCatchesEachKindOfDrift)
{
    QTemporaryDir dir;
    auto c = CompanyDb::openEmbedded(dir.filePath("sirket.db"));
    const TSema gomulu = gomuluSema(*c);
    const QList<TSunucuBetigi> asil = SunucuBetikleri::hepsi();

    // Each case changes the first match of a pattern in the scripts.
    const struct
    {
        const char *ne, *desen, *yerine;
    } durumlar[] = {
        {"width", R"((\bSTOK_ADI\s+VARCHAR\()100\))", R"(\g<1>99))"},
        {"type", R"((\bSTOK_BAKIYE\s+)FLOAT)", R"(\g<1>INT)"},
        {"nullability", R"((\bCARI_ISIM\s+VARCHAR\(\d+\) )NOT NULL)", R"(\g<1>NULL)"},
        {"default", R"((\bSERIOTOGELSIN\s+CHAR\(1\) NOT NULL DEFAULT )'H')", R"(\g<1>'E')"},
        {"primary key", R"(PRIMARY KEY \(ARAC_MARKA, ARAC_MODEL\))", R"(PRIMARY KEY (ARAC_MARKA))"},
        {"unique index", R"(CREATE UNIQUE INDEX UX_SEPET_CARI_STOK)", R"(CREATE INDEX UX_SEPET_CARI_STOK)"},
        {"index filter", R"(WHERE YENI_URUN = 'E')", R"(WHERE YENI_URUN = 'H')"},
        {"missing table", R"(CREATE TABLE dbo\.TB_BOLGE \()", R"(CREATE TABLE dbo.TB_BOLGE_YOK ()"},
        {"view column", R"(VW_CARI \(CARI_KOD, CARI_ISIM,)", R"(VW_CARI (CARI_KOD, CARI_ADI,)"},
        {"function arguments", R"(af_Kurus \(@Tutar FLOAT\))", R"(af_Kurus (@Tutar FLOAT, @Basamak INT))"},
        {"line the reader does not know", R"((\bSTOK_ADI\s+VARCHAR\(100\) NOT NULL DEFAULT ''))",
         R"(\g<1> CHECK (LEN(STOK_ADI) > 0))"},
    };
    // Each case works on a copy of the scripts, changes only the first match across all of them,
    // and then needs either a difference or an unreadable line.
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        QList<TSunucuBetigi> degisik = asil;
        bool degisti = false;
        const QRegularExpression desen(QString::fromUtf8(d.desen));
        for (TSunucuBetigi &b : degisik) {
            const QRegularExpressionMatch x = desen.match(b.metin);
            if (degisti || !x.hasMatch())
                continue;
            QString yerine = QString::fromUtf8(d.yerine);
            // \g<1> is replaced by hand with the first capture, then only the matched span is
            // rewritten: for width, "STOK_ADI VARCHAR(100)" becomes "STOK_ADI VARCHAR(99)".
            yerine.replace(QLatin1String("\\g<1>"), x.captured(1));
            b.metin.replace(x.capturedStart(0), x.capturedLength(0), yerine);
            degisti = true;
        }
        // Fails when a case's text is no longer in the scripts, so the case cannot silently test
        // nothing.
        ASSERT_TRUE(degisti) << "the case no longer finds its text in the scripts";
        QStringList okunamayan;
        const QStringList f = farklar(gomulu, betikSemasi(degisik, okunamayan));
        // Either kind of finding counts; the CHECK case shows up as an unreadable line rather than
        // as a difference.
        EXPECT_FALSE(f.isEmpty() && okunamayan.isEmpty());
    }
}

TEST(SunucuBetikleri, BatchesAndOrder)
{
    // Batches split on lines that hold only GO, in any case and with surrounding spaces;
    // comment-only batches are dropped, and GO after -- or inside a string is not a separator.
    EXPECT_EQ(SunucuBetikleri::partiler("-- only a comment\nGO\nCREATE TABLE A (X INT)\ngo\n  GO  \nSELECT 1 -- GO\nGO"),
              QStringList({"CREATE TABLE A (X INT)", "SELECT 1 -- GO"}));
    // CRLF line ends are handled the same way.
    EXPECT_EQ(SunucuBetikleri::partiler("SELECT 'GO'\r\nGO\r\nSELECT 2\r\n"), QStringList({"SELECT 'GO'", "SELECT 2"}));

    // sirala orders scripts by their leading four-digit number and sets surum from it:
    // "0010_c.sql" gives 10.
    const auto betikler = SunucuBetikleri::sirala({{"0002_b.sql", "B"}, {"0001_a.sql", "A"}, {"0010_c.sql", "C"}});
    ASSERT_EQ(betikler.size(), 3);
    EXPECT_EQ(betikler[0].ad, "0001_a.sql");
    EXPECT_EQ(betikler[2].surum, 10);
    // Rejected names: a prefix that is not four digits, a dash separator, version zero and a
    // non-.sql extension; a duplicate version is rejected too.
    for (const char *kotu : {"1_a.sql", "0001-a.sql", "0000_a.sql", "0001_a.txt"})
        EXPECT_THROW(SunucuBetikleri::sirala({{kotu, ""}}), std::runtime_error) << kotu;
    EXPECT_THROW(SunucuBetikleri::sirala({{"0001_a.sql", ""}, {"0001_b.sql", ""}}), std::runtime_error);

    auto surumler = [](const QList<TSunucuBetigi> &l) {
        QList<int> s;
        for (const auto &b : l)
            s.append(b.surum);
        return s;
    };
    // bekleyenler returns, in order, the scripts whose versions are not among those already
    // applied.
    EXPECT_EQ(surumler(SunucuBetikleri::bekleyenler(betikler, {})), QList<int>({1, 2, 10}));
    EXPECT_EQ(surumler(SunucuBetikleri::bekleyenler(betikler, {1, 10})), QList<int>({2}));
    EXPECT_TRUE(SunucuBetikleri::bekleyenler(betikler, {1, 2, 10}).isEmpty());
    // A server set up by a newer program is left alone.
    EXPECT_THROW(SunucuBetikleri::bekleyenler(betikler, {1, 2, 10, 11}), std::runtime_error);

    // What ships: numbered from 1 without gaps, every batch non-empty.
    const auto gercek = SunucuBetikleri::hepsi();
    // Each shipped script must carry version i + 1 at index i and contain at least one batch.
    for (int i = 0; i < gercek.size(); ++i) {
        EXPECT_EQ(gercek[i].surum, i + 1) << gercek[i].ad.toStdString();
        EXPECT_FALSE(SunucuBetikleri::partiler(gercek[i].metin).isEmpty()) << gercek[i].ad.toStdString();
    }
}
