/*
 * Builds a report of searches that found nothing, or that were marked as corrected or out of
 * stock. Each search log row keeps a KISIT1 summary made of "[Label]->{value} " pieces;
 * sonucEtiketleri appends the two mark labels to such a summary. Sql and parametreler read the log
 * per user and summary over whole days. coz splits a summary into its text, marks and other
 * filters, and katla normalises the text word by word. grupla and arayanlar build the same key for
 * each row from the sorted words and the other filters. grupla merges rows into counted groups,
 * and arayanlar lists who made the searches behind one group's ANAHTAR key.
 */
#include "catalogue/BulunamayanAramalar.h"
#include "companydb/AramaMotoru.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace BulunamayanAramalar {

namespace {

const QString Ayrac = QStringLiteral("->{");
const QString HizliArama = QStringLiteral("[Hızlı Arama]");

QString etiketli(const QString &etiket, const QString &deger)
{
    // Example: etiketli("[Ad]", "abc") gives "[Ad]->{abc} ", the same shape coz reads back.
    return etiket + Ayrac + deger + QStringLiteral("} ");
}

// Bound patterns of the two marks (a LIKE "[" opens a class on the server; "[[]" is the bracket).
QString isaretDeseni(const QString &etiket)
{
    // The leading "[" is dropped and written as "[[]"; example: "[Ad]" becomes "%[[]Ad]->{%",
    // which matches any summary containing "[Ad]->{".
    return QStringLiteral("%[[]") + etiket.mid(1) + Ayrac + QLatin1Char('%');
}

QDateTime tarih(const QVariant &v) { return v.toDateTime(); }

} // namespace

// An empty correction adds nothing; the out-of-stock mark always carries the value "x".
QString sonucEtiketleri(const QString &duzeltme, bool stoktaYok)
{
    QString s;
    if (!duzeltme.isEmpty())
        s += etiketli(DuzeltmeEtiketi, duzeltme);
    if (stoktaYok)
        s += etiketli(StoktaYokEtiketi, QStringLiteral("x"));
    return s;
}

bool stoktaYok(const TRecordSet &sonuc, qint64 toplam)
{
    // With no rows, or when the server reports more matches than were fetched, unseen rows could
    // be in stock, so no mark is set.
    if (sonuc.isEmpty() || toplam > sonuc.recordCount())
        return false;
    QVector<int> durumlar;
    // Any of the three state fields that exist is checked; with none of them present the answer is
    // false.
    for (const char *alan : {"stok_durum", "stok_durum1", "stok_durum2"}) {
        const int f = sonuc.fieldIndex(QString::fromLatin1(alan));
        if (f >= 0)
            durumlar << f;
    }
    if (durumlar.isEmpty())
        return false;
    for (int r = 0; r < sonuc.recordCount(); ++r)
        for (int f : durumlar) {
            const QString d = sonuc.cell(r, f).toString().trimmed();
            // Either of these two codes in any checked field of any row means the result was not
            // all out of stock.
            if (d == QLatin1String("1VAR") || d == QLatin1String("2KRT"))
                return false;
        }
    return true;
}

// One row per user and KISIT1 with the search count and first and last times; the name comes from
// the customer table, else the salesperson table, else ''. Empty summaries are excluded, and a
// search qualifies if it returned nothing or its summary carries either mark.
const QString Sql = QStringLiteral(
    "SELECT A.KULLID, MAX(ISNULL(C.CARI_ISIM, ISNULL(P.PLASIYER_ADI, ''))) AS CARI_ISIM, A.KISIT1, "
    "COUNT(*) AS ADET, MIN(A.ZAMANI) AS ILK, MAX(A.ZAMANI) AS SON "
    "FROM TB_ARAMA A "
    "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = A.KULLID "
    "LEFT JOIN TB_PLASIYER P ON P.PLASIYER_GIRIS_KODU = A.KULLID "
    "WHERE A.ZAMANI >= :BASTARIH AND A.ZAMANI < :BITTARIH AND A.KISIT1 <> '' "
    "AND (A.SONUC = 0 OR A.KISIT1 LIKE :STOKTAYOK OR A.KISIT1 LIKE :DUZELTME) "
    "GROUP BY A.KULLID, A.KISIT1");

// Example: bas = bit = one day gives the range from that day 00:00 up to, not including, the next
// day 00:00.
std::vector<std::pair<QString, QVariant>> parametreler(const QDate &bas, const QDate &bit)
{
    // Whole days: from the first day's midnight up to the midnight after the last day.
    return {{QStringLiteral("BASTARIH"), QDateTime(bas, QTime(0, 0))},
            {QStringLiteral("BITTARIH"), QDateTime(bit.addDays(1), QTime(0, 0))},
            {QStringLiteral("STOKTAYOK"), isaretDeseni(StoktaYokEtiketi)},
            {QStringLiteral("DUZELTME"), isaretDeseni(DuzeltmeEtiketi)}};
}

TKisit coz(const QString &kisit1)
{
    // "[Label]->{value} " one after the other; a value ends where "} [" or the text ends (a long
    // summary may have been cut, so the last "} " can be missing).
    TKisit k;
    QStringList digerleri;
    qsizetype i = 0;
    while (i < kisit1.size()) {
        if (kisit1[i] != QLatin1Char('[')) {
            ++i;
            continue;
        }
        const qsizetype ok = kisit1.indexOf(Ayrac, i);
        // A "[" with no separator after it ends the parse; later text is ignored.
        if (ok < 0)
            break;
        const QString etiket = kisit1.mid(i, ok - i);
        const qsizetype bas = ok + Ayrac.size();
        // Example: in "[A]->{x} [B]->{y} " the first value stops at "} [" and parsing resumes at
        // son + 2, the "[" of "[B]"; the last value has no "} [" after it, so its trailing "} " is
        // trimmed instead.
        qsizetype son = kisit1.indexOf(QStringLiteral("} ["), bas);
        qsizetype sonraki = son < 0 ? kisit1.size() : son + 2;
        if (son < 0) {
            son = kisit1.size();
            if (kisit1.endsWith(QStringLiteral("} ")))
                son -= 2;
            else if (kisit1.endsWith(QLatin1Char('}')))
                son -= 1;
        }
        // The max keeps the length from going negative if trimming moves son before the value's
        // start.
        const QString deger = kisit1.mid(bas, std::max<qsizetype>(0, son - bas));
        i = sonraki;
        // The out-of-stock mark only sets a flag; its value is not kept.
        if (etiket == HizliArama)
            k.metin = deger;
        else if (etiket == DuzeltmeEtiketi)
            k.duzeltme = deger;
        else if (etiket == StoktaYokEtiketi)
            k.stoktaYok = true;
        else {
            // Brackets are stripped from the label; example: "[Ad]->{B}" gives "Ad: B", and
            // "[Ad]->{x}" gives just "Ad".
            const QString ad = etiket.mid(1, etiket.size() - 2);
            digerleri << (deger == QLatin1String("x") ? ad : ad + QStringLiteral(": ") + deger);
        }
    }
    k.digerleri = digerleri.join(QStringLiteral(", "));
    return k;
}

QString katla(const QString &metin)
{
    QStringList kelimeler;
    // Words that normalise to nothing are dropped, so extra spaces or such words do not change the
    // result.
    for (const QString &w : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString n = QString::fromStdString(Arama::normal(w));
        if (!n.isEmpty())
            kelimeler << n;
    }
    return kelimeler.join(QLatin1Char(' '));
}

namespace {

QString anahtar(const QString &katli, const QString &digerleri)
{
    QStringList w = katli.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Sorting makes word order irrelevant: "b a" and "a b" give the same key; the \x1f separator
    // keeps the text part and the filter part from running together.
    std::sort(w.begin(), w.end());
    return w.join(QLatin1Char(' ')) + QLatin1Char('\x1f') + digerleri;
}

struct TAlanlar
{
    // Field positions are looked up once per record set instead of per row.
    int kull, isim, kisit, adet, ilk, son;
    explicit TAlanlar(const TRecordSet &rs)
        : kull(rs.fieldIndex(QStringLiteral("KULLID"))), isim(rs.fieldIndex(QStringLiteral("CARI_ISIM"))),
          kisit(rs.fieldIndex(QStringLiteral("KISIT1"))), adet(rs.fieldIndex(QStringLiteral("ADET"))),
          ilk(rs.fieldIndex(QStringLiteral("ILK"))), son(rs.fieldIndex(QStringLiteral("SON")))
    {
    }
};

void tarihleriKat(QDateTime &ilk, QDateTime &son, const QDateTime &i, const QDateTime &s)
{
    // An invalid current bound takes the incoming value; after that only an earlier first or a
    // later last time replaces it.
    if (!ilk.isValid() || (i.isValid() && i < ilk))
        ilk = i;
    if (!son.isValid() || (s.isValid() && s > son))
        son = s;
}

// Log rows with their key, read once.
struct TSatir
{
    QString anahtar, katli;
    TKisit kisit;
};

// One entry per record, in record order, so v[r] belongs to row r in both grupla and arayanlar.
std::vector<TSatir> satirlar(const TRecordSet &log, const TAlanlar &a)
{
    std::vector<TSatir> v;
    v.reserve(std::size_t(log.recordCount()));
    for (int r = 0; r < log.recordCount(); ++r) {
        TSatir s;
        s.kisit = coz(log.cell(r, a.kisit).toString());
        s.katli = katla(s.kisit.metin);
        s.anahtar = anahtar(s.katli, s.kisit.digerleri);
        v.push_back(std::move(s));
    }
    return v;
}

} // namespace

TRecordSet grupla(const TRecordSet &log)
{
    struct TGrup
    {
        QString anahtar, digerleri, duzeltme;
        QHash<QString, qint64> yazilis; // folded text as typed -> searches
        qint64 adet = 0, stoktaYok = 0;
        QSet<QString> kullanicilar;
        QDateTime ilk, son;
    };
    const TAlanlar a(log);
    const std::vector<TSatir> v = satirlar(log, a);
    QHash<QString, int> yer;
    std::vector<TGrup> gruplar;
    for (int r = 0; r < log.recordCount(); ++r) {
        const TSatir &s = v[std::size_t(r)];
        // Rows with neither search text nor other filters say nothing to group and are skipped.
        if (s.katli.isEmpty() && s.kisit.digerleri.isEmpty())
            continue;
        auto it = yer.find(s.anahtar);
        if (it == yer.end()) {
            // yer maps each key to its index in gruplar, so groups stay in first-seen order until
            // the sort.
            it = yer.insert(s.anahtar, int(gruplar.size()));
            gruplar.push_back({});
            gruplar.back().anahtar = s.anahtar;
            gruplar.back().digerleri = s.kisit.digerleri;
        }
        TGrup &g = gruplar[std::size_t(*it)];
        // n is the ADET the query counted for that user and summary, so sums count searches, not
        // log rows.
        const qint64 n = log.cell(r, a.adet).toLongLong();
        g.adet += n;
        g.yazilis[s.katli] += n;
        if (s.kisit.stoktaYok)
            g.stoktaYok += n;
        if (!s.kisit.duzeltme.isEmpty())
            g.duzeltme = s.kisit.duzeltme;
        // Users are compared trimmed and upper-cased; MUSTERI is the number of distinct users.
        g.kullanicilar.insert(log.cell(r, a.kull).toString().trimmed().toUpper());
        tarihleriKat(g.ilk, g.son, tarih(log.cell(r, a.ilk)), tarih(log.cell(r, a.son)));
    }
    // Most searched groups first; on equal counts the one searched most recently comes first.
    std::sort(gruplar.begin(), gruplar.end(), [](const TGrup &x, const TGrup &y) {
        if (x.adet != y.adet)
            return x.adet > y.adet;
        return x.son > y.son;
    });
    TRecordSet::Builder b({QStringLiteral("METIN"), QStringLiteral("DIGER"), QStringLiteral("ADET"),
                           QStringLiteral("MUSTERI"), QStringLiteral("ILK"), QStringLiteral("SON"),
                           QStringLiteral("DUZELTME"), QStringLiteral("STOKTA_YOK"), QStringLiteral("ANAHTAR")});
    b.reserve(int(gruplar.size()));
    for (const TGrup &g : gruplar) {
        // The way it was typed most often (the first such in text order on a tie).
        QString metin;
        qint64 enCok = -1;
        for (auto it = g.yazilis.cbegin(); it != g.yazilis.cend(); ++it)
            if (it.value() > enCok || (it.value() == enCok && it.key() < metin))
                metin = it.key(), enCok = it.value();
        // STOKTA_YOK is the number of searches marked out of stock, not a flag.
        b.addRow({metin, g.digerleri, g.adet, qint64(g.kullanicilar.size()), g.ilk, g.son, g.duzeltme, g.stoktaYok,
                  g.anahtar});
    }
    return b.finish();
}

TRecordSet arayanlar(const TRecordSet &log, const QString &grupAnahtari)
{
    struct TArayan
    {
        QString kod, isim;
        qint64 adet = 0;
        QDateTime ilk, son;
    };
    const TAlanlar a(log);
    const std::vector<TSatir> v = satirlar(log, a);
    QHash<QString, int> yer;
    std::vector<TArayan> liste;
    for (int r = 0; r < log.recordCount(); ++r) {
        // Only rows whose key equals the given one, built the same way as in grupla, are counted.
        if (v[std::size_t(r)].anahtar != grupAnahtari)
            continue;
        const QString kod = log.cell(r, a.kull).toString().trimmed();
        // Codes are merged case-insensitively; the spelling and name of the first row seen are the
        // ones kept, and the name is empty when the field is absent.
        auto it = yer.find(kod.toUpper());
        if (it == yer.end()) {
            it = yer.insert(kod.toUpper(), int(liste.size()));
            liste.push_back({kod, a.isim < 0 ? QString() : log.cell(r, a.isim).toString(), 0, {}, {}});
        }
        TArayan &k = liste[std::size_t(*it)];
        k.adet += log.cell(r, a.adet).toLongLong();
        tarihleriKat(k.ilk, k.son, tarih(log.cell(r, a.ilk)), tarih(log.cell(r, a.son)));
    }
    std::sort(liste.begin(), liste.end(), [](const TArayan &x, const TArayan &y) {
        // Most searches first, ties ordered by code.
        return x.adet != y.adet ? x.adet > y.adet : x.kod < y.kod;
    });
    TRecordSet::Builder b({QStringLiteral("KULLID"), QStringLiteral("CARI_ISIM"), QStringLiteral("ADET"),
                           QStringLiteral("ILK"), QStringLiteral("SON")});
    for (const TArayan &k : liste)
        b.addRow({k.kod, k.isim, k.adet, k.ilk, k.son});
    return b.finish();
}

} // namespace BulunamayanAramalar
