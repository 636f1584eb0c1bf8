/*
 * Exports a grid model to an .xls or .xlsx file through ExcelYazici. aktar asks for a path and a
 * filter, dosyaAdi settles the file type and suffix, and yaz writes a heading row, one row per
 * record with an optional detail block under each, and a footer row. TDuzen wraps the writer: it
 * caches styles by format and boldness, opens a new numbered sheet with the heading repeated when
 * a sheet's row limit is reached, and drops cells past the column limit. Grid display formats
 * become the sheet's number and date codes through sayiBicimi and tarihBicimi, and literal
 * protects their text.
 */
#include "common/ExcelAktarim.h"

#include "common/Etkilesim.h"
#include "common/ExcelYazici.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Saat.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

const QString Baslik = QStringLiteral("Excel'e Aktar");
const QString Hazirlaniyor = QStringLiteral("Excel dosyası hazırlanıyor...");
const QString Iptal = QStringLiteral("İptal");
// %1 is the absolute native path, %2 the writer's own error text.
const QString Yazilamadi = QStringLiteral(
    "Excel dosyası kaydedilemedi:\n%1\n\n"
    "Klasöre yazma izniniz olmayabilir ya da dosya başka bir programda açık olabilir.\n(%2)");
// Filled by sayfaAc with a counter that starts at 1.
const QString SayfaAdi = QStringLiteral("Sayfa%1");

// ---- Display formats -> spreadsheet number formats ------------------------------------------

// Literal text of a format: spaces and signs as they are, everything else quoted so that no
// character is taken for a code ('%' would scale the value, letters could be date codes).
QString literal(const QString &metin)
{
    // Spaces, '-' and '+' stay bare and close the current quoted run. For example, "Top 5%"
    // becomes "Top" then a space then "5%", with each word in double quotes.
    QString out;
    QString tirnakta;
    // Closes the pending quoted run; an empty run adds nothing, so no empty quote pairs appear.
    auto kapat = [&] {
        if (!tirnakta.isEmpty())
            out += QLatin1Char('"') + tirnakta + QLatin1Char('"');
        tirnakta.clear();
    };
    for (const QChar c : metin) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('+')) {
            kapat();
            out += c;
        } else if (c == QLatin1Char('"')) {
            kapat();
            // A double quote is written as backslash plus quote, outside any quoted run.
            out += QStringLiteral("\\\"");
        } else {
            tirnakta += c;
        }
    }
    kapat();
    return out;
}

// A footer's caption ("Toplam") in front of its value: part of the cell's number format, so the
// cell shows "Toplam 1.234,50" as the grid's footer does and stays a number.
QString etiketli(const QString &bicim, const QString &etiket)
{
    // With no caption the format is returned unchanged.
    if (etiket.isEmpty())
        return bicim;
    // The trailing space separates the caption from the value; "Toplam" becomes the quoted word
    // followed by a bare space.
    const QString on = literal(etiket + QLatin1Char(' '));
    if (bicim.isEmpty())
        return on + QStringLiteral("General");
    // The caption goes in front of every section (positive, negative, zero), so it shows whatever
    // the sign of the total.
    QStringList bolumler = bicim.split(QLatin1Char(';'));
    for (QString &b : bolumler)
        b.prepend(on);
    return bolumler.join(QLatin1Char(';'));
}

QString tamSayiKismi(int sifir, bool binlik)
{
    // At least one digit is always written. Examples: with grouping, 1 gives "#,##0", 2 gives
    // "#,#00", 5 gives "00,000"; without grouping, 3 gives "000".
    sifir = qMax(1, sifir);
    if (!binlik)
        return QString(sifir, QLatin1Char('0'));
    // Up to three zeros, '#' pads the group so exactly one comma still marks thousands grouping.
    if (sifir <= 3)
        return QStringLiteral("#,") + QString(3 - sifir, QLatin1Char('#')) + QString(sifir, QLatin1Char('0'));
    QString out;
    // For more zeros, a comma goes before every third digit counted from the right.
    for (int i = 0; i < sifir; ++i) {
        if (i > 0 && (sifir - i) % 3 == 0)
            out += QLatin1Char(',');
        out += QLatin1Char('0');
    }
    return out;
}

// One section of a picture format as the sheet writes it; optional decimals become fixed, since
// the sheet would show a bare separator after a whole number.
QString bolumCevir(const QString &bolum)
{
    // Bicim::resimBolumu splits the section into prefix, minimum whole digits, grouping, maximum
    // decimals and suffix.
    const Bicim::TResimBolumu r = Bicim::resimBolumu(bolum);
    // A section with no digit placeholder is written as its prefix text alone.
    if (!r.rakamVar)
        return literal(r.onEk);
    QString sayi = tamSayiKismi(r.minTam, r.binlik);
    // Example: one whole digit, grouping and two decimals give "#,##0.00".
    if (r.maxOndalik > 0)
        sayi += QLatin1Char('.') + QString(r.maxOndalik, QLatin1Char('0'));
    return literal(r.onEk) + sayi + literal(r.sonEk);
}

// "%w.pn", "%.pf", "%d", "%g" with text around them.
QString printfCevir(const QString &bicim)
{
    const Bicim::TPrintfBicimi p = Bicim::printfBicimi(bicim);
    // A missing precision means two decimals; "%.3n" gives "#,##0.000", while "%d" ignores
    // precision and gives "0".
    const int ondalik = p.hassasiyet < 0 ? 2 : p.hassasiyet;
    const QString kesir = ondalik > 0 ? QStringLiteral(".") + QString(ondalik, QLatin1Char('0')) : QString();
    QString sayi;
    if (p.tur == QLatin1Char('n'))
        sayi = QStringLiteral("#,##0") + kesir;
    else if (p.tur == QLatin1Char('f'))
        sayi = QStringLiteral("0") + kesir;
    else if (p.tur == QLatin1Char('d'))
        sayi = QStringLiteral("0");
    else if (p.once.isEmpty() && p.sonra.isEmpty())
        return QString();
    else
        sayi = QStringLiteral("General");
    return literal(p.once) + sayi + literal(p.sonra);
}

// The short date as Bicim shows it, in the sheet's letters (month is "mm" there).
QString yerelKisaTarih()
{
    QString out;
    for (const QChar c : Bicim::kisaTarihResmi()) {
        // Month letters become lower case, 'd' and 'y' are kept, other letters are quoted and
        // separators are copied, so "dd.MM.yyyy" becomes "dd.mm.yyyy".
        if (c == QLatin1Char('M'))
            out += QLatin1Char('m');
        else if (c == QLatin1Char('d') || c == QLatin1Char('y'))
            out += c;
        else if (c.isLetter())
            out += literal(QString(c));
        else
            out += c;
    }
    return out;
}

// ---- Laying out the grid --------------------------------------------------------------------

struct TKolon
{
    QString baslik;
    // Set per detail record set in yaz, because detail fields are looked up by name in each one.
    int alan = -1; // record set column, -1 when the field is missing
    // For date-picture columns this is the general style, used when the value is a number.
    int sayiStil = 0;
    int tarihStil = -1; // the column's own date picture, -1: by value
    // Always a bold style, with the footer caption built into it.
    int altStil = 0;
    TFooterKind alt = TFooterKind::None;
};

// Holds the writer, the style cache and the current sheet and row; basla must run before the first
// call to satir.
class TDuzen
{
public:
    TDuzen(ExcelYazici::TYazici &y) : m_y(y)
    {
        // The shared styles are created once: general, bold, local short date, date with time, and
        // time.
        m_genel = stil(QString(), false);
        m_kalin = stil(QString(), true);
        const QString tarih = yerelKisaTarih();
        m_tarih = stil(tarih, false);
        m_tarihSaat = stil(tarih + QStringLiteral(" hh:mm:ss"), false);
        m_saat = stil(QStringLiteral("hh:mm:ss"), false);
    }

    int stil(const QString &bicim, bool kalin)
    {
        // The key puts the bold flag in front of the format, so each distinct pair of format and
        // boldness asks the writer for a style only once.
        const QString anahtar = (kalin ? QLatin1Char('1') : QLatin1Char('0')) + bicim;
        auto it = m_stiller.constFind(anahtar);
        if (it != m_stiller.constEnd())
            return *it;
        const int s = m_y.stil(bicim, kalin);
        m_stiller.insert(anahtar, s);
        return s;
    }

    TKolon kolon(const TGridColumn &c, int alan)
    {
        TKolon k;
        k.baslik = c.caption.isEmpty() ? c.field : c.caption;
        k.alan = alan;
        k.alt = c.footer;
        // In a date-picture column, numbers use the general style and dates use the column's
        // translated picture.
        if (TExcelAktarim::tarihResmi(c.format)) {
            k.sayiStil = m_genel;
            k.tarihStil = stil(TExcelAktarim::tarihBicimi(c.format), false);
        } else {
            k.sayiStil = stil(TExcelAktarim::sayiBicimi(c.format), false);
        }
        QString altBicim = c.footerFormat;
        // Only sums fall back to the column's own format; a count with no footer format gets
        // General.
        if (altBicim.isEmpty() && c.footer == TFooterKind::Sum)
            altBicim = c.format;
        k.altStil = stil(etiketli(TExcelAktarim::sayiBicimi(altBicim), c.footerCaption), true);
        return k;
    }

    void basla(QStringList basliklar, QVector<int> genislikler)
    {
        m_basliklar = std::move(basliklar);
        m_genislikler = std::move(genislikler);
        sayfaAc();
    }

    // The next row, on a new sheet (heading repeated) when this one is full.
    int satir()
    {
        // With a limit of N rows, index N-1 is the last row on a sheet; the next request opens a
        // new sheet, writes the heading at row 0 and returns row 1.
        if (m_satir >= m_y.satirSiniri())
            sayfaAc();
        return m_satir++;
    }

    void baslikYaz(int satir, int kayma, const QStringList &basliklar)
    {
        for (int c = 0; c < basliklar.size(); ++c)
            metin(satir, kayma + c, basliklar[c], m_kalin);
    }

    void hucre(int satir, int kolon, const QVariant &v, const TKolon &k)
    {
        // Invalid and null values and columns past the writer's limit leave the cell empty.
        if (kolon >= m_y.kolonSiniri() || !v.isValid() || v.isNull())
            return;
        // Numbers are tested first, so they always get the column's number style.
        if (Deger::isNumeric(v)) {
            m_y.sayi(satir, kolon, v.toDouble(), k.sayiStil);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            // A date alone becomes midnight of that day.
            const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            const QDate g = dt.date();
            // The spreadsheet's day numbers count from 1900 with a leap day that never was;
            // they are right from March 1900 on.
            if (g < QDate(1900, 3, 1) || g.year() > 9999)
                break;
            // The serial is days since 1899-12-30 plus the fraction of the day: 1900-03-01 gives
            // 61, and noon on that day gives 61.5.
            const double seri = double(Saat::gunFarki(QDate(1899, 12, 30), g)) + dt.time().msecsSinceStartOfDay() / 86400000.0;
            // The column's own picture wins; otherwise a midnight value gets the date style and
            // any other time gets the date-time style.
            const int s = k.tarihStil >= 0 ? k.tarihStil : (dt.time() == QTime(0, 0) ? m_tarih : m_tarihSaat);
            m_y.sayi(satir, kolon, seri, s);
            return;
        }
        case QMetaType::QTime:
            // A time becomes a fraction of a day, so 06:00 is written as 0.25.
            m_y.sayi(satir, kolon, v.toTime().msecsSinceStartOfDay() / 86400000.0, k.tarihStil >= 0 ? k.tarihStil : m_saat);
            return;
        case QMetaType::Bool:
            m_y.mantiksal(satir, kolon, v.toBool(), m_genel);
            return;
        case QMetaType::QString:
            metin(satir, kolon, v.toString(), m_genel);
            return;
        default:
            break;
        }
        // Other types, and dates outside the range above, are written as text through
        // Bicim::formatValue with an empty format.
        metin(satir, kolon, Bicim::formatValue(v, QString()), m_genel);
    }

    // Used for footer values; only the column limit is checked.
    void sayi(int satir, int kolon, double deger, int stil)
    {
        if (kolon < m_y.kolonSiniri())
            m_y.sayi(satir, kolon, deger, stil);
    }

    int kalin() const { return m_kalin; }

private:
    ExcelYazici::TYazici &m_y;
    QHash<QString, int> m_stiller;
    int m_genel, m_kalin, m_tarih, m_tarihSaat, m_saat;
    QStringList m_basliklar;
    QVector<int> m_genislikler;
    int m_sayfa = 0;
    int m_satir = 0;

    void sayfaAc()
    {
        // Every sheet gets the same column widths and a numbered name.
        m_y.sayfaEkle(SayfaAdi.arg(++m_sayfa), m_genislikler);
        m_satir = 0;
        // The heading takes row 0, so data on each sheet starts at row 1.
        baslikYaz(m_satir++, 0, m_basliklar);
    }

    void metin(int satir, int kolon, const QString &s, int stil)
    {
        // Empty text is skipped, and longer text is cut to ExcelYazici::MetinSiniri characters.
        if (kolon >= m_y.kolonSiniri() || s.isEmpty())
            return;
        m_y.metin(satir, kolon, s.size() > ExcelYazici::MetinSiniri ? s.left(ExcelYazici::MetinSiniri) : s, stil);
    }
};

// The footer of a set of rows: sum or count per column.
double altDeger(const TRecordSet &kayitlar, const TKolon &k)
{
    // A count is the detail record count, whatever the column. A sum adds Deger::toFloat over the
    // rows, and gives 0 when the field is missing.
    if (k.alt == TFooterKind::Count)
        return kayitlar.recordCount();
    double toplam = 0.0;
    if (k.alan >= 0)
        for (int r = 0; r < kayitlar.recordCount(); ++r)
            toplam += Deger::toFloat(kayitlar.cell(r, k.alan));
    return toplam;
}

bool altVar(const QVector<TKolon> &kolonlar)
{
    for (const TKolon &k : kolonlar)
        if (k.alt != TFooterKind::None)
            return true;
    return false;
}

// Restores the cursor however the export ends.
struct TBekleImleci
{
    // Tied to a scope, so the cursor comes back on every exit from yaz, early returns included.
    TBekleImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBekleImleci() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// dosyaAdi compares the chosen filter with XlsxFiltresi by exact text, so these strings must match
// what aktar passes to the dialog.
const QString TExcelAktarim::XlsFiltresi = QStringLiteral("Excel  (*.xls)");
const QString TExcelAktarim::XlsxFiltresi = QStringLiteral("Excel  (*.xlsx)");

bool TExcelAktarim::tarihResmi(const QString &f)
{
    static const QString harfler = QStringLiteral("dmyhnsDMYHNS");
    // A picture counts as a date only when it has no '0', '#' or '%' and contains at least one of
    // these letters; "hh:nn" does, "#,##0.00" does not.
    if (f.isEmpty() || f.contains(QLatin1Char('0')) || f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('%')))
        return false;
    for (const QChar c : f)
        if (harfler.contains(c))
            return true;
    return false;
}

QString TExcelAktarim::sayiBicimi(const QString &urunBicimi)
{
    // Empty formats and date pictures give an empty number format.
    if (urunBicimi.isEmpty() || tarihResmi(urunBicimi))
        return QString();
    // Any '%' marks a printf-style format.
    if (urunBicimi.contains(QLatin1Char('%')))
        return printfCevir(urunBicimi);
    const QStringList b = Bicim::resimBolumleri(urunBicimi);
    const QString arti = bolumCevir(b[0]);
    // One section, or a second one left empty, gives the positive section alone.
    if (b.size() == 1 || (b.size() == 2 && b[1].isEmpty()))
        return arti;
    // An empty negative section means the positive one with a minus, an empty zero section the
    // positive one, as the grid shows them; the spreadsheet would show nothing for either.
    const QString eksi = b[1].isEmpty() ? QStringLiteral("-") + arti : bolumCevir(b[1]);
    if (b.size() == 2)
        return arti + QLatin1Char(';') + eksi;
    // The third section is the zero section; if it is empty, the positive section stands in for
    // it.
    return arti + QLatin1Char(';') + eksi + QLatin1Char(';') + (b[2].isEmpty() ? arti : bolumCevir(b[2]));
}

QString TExcelAktarim::tarihBicimi(const QString &f)
{
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        // Text in single or double quotes is copied as literal text; an unclosed quote runs to the
        // end of the format.
        if (f[i] == QLatin1Char('"') || f[i] == QLatin1Char('\'')) {
            const int son = int(f.indexOf(f[i], i + 1));
            out += literal(f.mid(i + 1, (son < 0 ? f.size() : son) - i - 1));
            i = son < 0 ? int(f.size()) : son + 1;
            continue;
        }
        // AM/PM markers are matched before letter runs so their letters are not read as codes,
        // such as 'm' as month.
        if (f.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AM/PM");
            i += 5;
            continue;
        }
        if (f.mid(i, 4).compare(QStringLiteral("ampm"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AM/PM");
            i += 4;
            continue;
        }
        if (f.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("A/P");
            i += 3;
            continue;
        }
        // n is the length of the run of one letter, in either case. For example, "yyyy" and "yyy"
        // give "yyyy", while "y" gives "yy".
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        switch (c.unicode()) {
        case 'd':
            // Runs of one to four d's are kept; five or more give the local short date.
            out += n <= 4 ? QString(n, QLatin1Char('d')) : yerelKisaTarih();
            break;
        case 'm': out += QString(qMin(n, 4), QLatin1Char('m')); break;
        case 'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'h': out += QString(qMin(n, 2), QLatin1Char('h')); break;
        case 'n': out += QString(qMin(n, 2), QLatin1Char('m')); break; // minutes
        case 's': out += QString(qMin(n, 2), QLatin1Char('s')); break;
        case 'z': out += QString(qMin(n, 3), QLatin1Char('0')); break; // milliseconds after "ss."
        // A single 't' gives hours and minutes; two or more add seconds.
        case 't': out += n == 1 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"); break;
        case 'c': out += yerelKisaTarih() + QStringLiteral(" hh:mm:ss"); break;
        // '/' becomes '.' when the locale's short date format contains a dot, otherwise '/'.
        case '/': out += QString(n, QLocale().dateFormat(QLocale::ShortFormat).contains(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char('/')); break;
        default:
            // Other letters and digits are quoted so they are not read as codes; punctuation is
            // copied as it is.
            if (c.isLetterOrNumber())
                out += literal(f.mid(i, n));
            else
                out += f.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}

QString TExcelAktarim::dosyaAdi(const QString &secilen, const QString &filtre, Tur *tur)
{
    // A typed suffix decides the type. The filter is used only when the name has neither suffix:
    // "rapor" with the xlsx filter becomes "rapor.xlsx", and "rapor.xls" stays .xls whatever the
    // filter.
    const QString sonek = QFileInfo(secilen).suffix().toLower();
    Tur t;
    QString yol = secilen;
    if (sonek == QLatin1String("xlsx")) {
        t = Tur::Xlsx;
    } else if (sonek == QLatin1String("xls")) {
        t = Tur::Xls;
    } else {
        // Any filter other than XlsxFiltresi, an empty one included, means .xls.
        t = filtre == XlsxFiltresi ? Tur::Xlsx : Tur::Xls;
        yol += t == Tur::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
    }
    if (tur)
        *tur = t;
    return yol;
}

bool TExcelAktarim::yaz(const TGridModel &model, const QString &yol, Tur tur, const TExcelDetay *detay, QString *hata,
                        const Ilerleme &ilerleme)
{
    // Cleared first, so the caller only sees an error from this run.
    if (hata)
        hata->clear();
    std::unique_ptr<ExcelYazici::TYazici> y = tur == Tur::Xlsx ? ExcelYazici::xlsx(yol, hata) : ExcelYazici::xls(yol, hata);
    // The writer could not be created; its factory has already filled hata.
    if (!y)
        return false;
    TDuzen duzen(*y);

    const TRecordSet &ana = model.recordSet();
    QVector<TKolon> kolonlar;
    QStringList basliklar;
    QVector<int> genislikler;
    // Columns are taken in view order; a field column of -1 marks a missing field, and those cells
    // stay empty.
    for (int v = 0; v < model.columnCount(); ++v) {
        kolonlar.append(duzen.kolon(model.columnAt(v), model.fieldColumn(v)));
        basliklar.append(kolonlar.last().baslik);
        genislikler.append(model.columnAt(v).width);
    }

    QVector<TGridColumn> detayKolonlari;
    QVector<TKolon> detayDuzeni;
    QStringList detayBasliklari;
    if (detay && detay->kayitlar) {
        // Only visible detail columns are exported.
        for (const TGridColumn &c : detay->kolonlar)
            if (c.visible)
                detayKolonlari.append(c);
        for (int i = 0; i < detayKolonlari.size(); ++i) {
            // The field index is a placeholder here; it is resolved for each record's detail set
            // before use.
            detayDuzeni.append(duzen.kolon(detayKolonlari[i], -1));
            detayBasliklari.append(detayDuzeni.last().baslik);
            // Detail columns sit one to the right: the sheet's column takes the wider width.
            if (genislikler.size() <= i + 1)
                genislikler.append(detayKolonlari[i].width);
            else
                genislikler[i + 1] = qMax(genislikler[i + 1], detayKolonlari[i].width);
        }
    }
    const bool detayAltVar = altVar(detayDuzeni);

    duzen.basla(basliklar, genislikler);
    const int adet = ana.recordCount();
    for (int r = 0; r < adet; ++r) {
        // Progress is reported every 256 records (0, 256, 512, ...). A false answer stops the
        // export without calling bitir and leaves hata empty.
        if (ilerleme && r % 256 == 0 && !ilerleme(r, adet))
            return false;
        const int satir = duzen.satir();
        for (int c = 0; c < kolonlar.size(); ++c)
            if (kolonlar[c].alan >= 0)
                duzen.hucre(satir, c, ana.cell(r, kolonlar[c].alan), kolonlar[c]);
        if (detayDuzeni.isEmpty())
            continue;
        // A record with no detail rows gets no detail heading.
        const TRecordSet alt = detay->kayitlar(r);
        if (alt.isEmpty())
            continue;
        for (int c = 0; c < detayDuzeni.size(); ++c)
            detayDuzeni[c].alan = alt.fieldIndex(detayKolonlari[c].field);
        // The detail heading and rows start at sheet column 1, one to the right of the master
        // columns.
        duzen.baslikYaz(duzen.satir(), 1, detayBasliklari);
        for (int d = 0; d < alt.recordCount(); ++d) {
            const int ds = duzen.satir();
            for (int c = 0; c < detayDuzeni.size(); ++c)
                if (detayDuzeni[c].alan >= 0)
                    duzen.hucre(ds, c + 1, alt.cell(d, detayDuzeni[c].alan), detayDuzeni[c]);
        }
        // A detail footer row follows each non-empty detail block.
        if (detayAltVar) {
            const int ds = duzen.satir();
            for (int c = 0; c < detayDuzeni.size(); ++c)
                if (detayDuzeni[c].alt != TFooterKind::None)
                    duzen.sayi(ds, c + 1, altDeger(alt, detayDuzeni[c]), detayDuzeni[c].altStil);
        }
    }
    // The master footer comes after all records and uses the model's own footer values, not new
    // totals.
    if (altVar(kolonlar)) {
        const int satir = duzen.satir();
        for (int c = 0; c < kolonlar.size(); ++c)
            if (kolonlar[c].alt != TFooterKind::None)
                duzen.sayi(satir, c, model.footerValue(c).toDouble(), kolonlar[c].altStil);
    }
    // A final progress call at the full count; a cancel here also aborts.
    if (ilerleme && !ilerleme(adet, adet))
        return false;
    // The file is finished only here, and this result is what yaz returns.
    return y->bitir(hata);
}

bool TExcelAktarim::aktar(const TGridModel &model, QWidget *parent, const TExcelDetay *detay, const QString &onerilenAd)
{
    QString filtre;
    // The .xls filter comes first, so it is the default choice.
    const QString secilen = TEtkilesim::aktif().dosyaKaydetFiltreli(
        Baslik, onerilenAd, XlsFiltresi + QStringLiteral(";;") + XlsxFiltresi, &filtre);
    // A cancelled dialog writes nothing and shows no message.
    if (secilen.isEmpty())
        return false;
    Tur tur;
    const QString yol = dosyaAdi(secilen, filtre, &tur);

    const int adet = model.recordSet().recordCount();
    // The maximum is at least 1, so an empty record set still gives a proper range.
    QProgressDialog ilerleme(Hazirlaniyor, Iptal, 0, qMax(1, adet), parent);
    ilerleme.setWindowTitle(Baslik);
    ilerleme.setWindowModality(Qt::WindowModal);
    ilerleme.setMinimumDuration(1000);
    // With auto reset and auto close off, reaching the maximum does not hide the dialog; it is
    // closed explicitly after yaz.
    ilerleme.setAutoReset(false);
    ilerleme.setAutoClose(false);
    ilerleme.setValue(0);

    QString hata;
    bool tamam;
    {
        // The inner scope restores the cursor before the progress dialog closes and before any
        // message appears.
        TBekleImleci imlec;
        tamam = yaz(model, yol, tur, detay, &hata, [&](int yapilan, int toplam) {
            Q_UNUSED(toplam);
            ilerleme.setValue(yapilan);
            // Returning false after a cancel makes yaz stop at its next check.
            return !ilerleme.wasCanceled();
        });
    }
    ilerleme.close();
    // A cancel leaves hata empty, so only a real failure shows the message.
    if (!tamam && !hata.isEmpty())
        MesajGoster(Yazilamadi.arg(QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath()), hata), 2);
    return tamam;
}

std::unique_ptr<TGridModel> TExcelAktarim::seviyeModeli(const TRecordSet &kayitlar)
{
    QVector<TGridColumn> kolonlar;
    // Builds one column per field, in field order, with the field name as caption and a width of
    // 100.
    for (const QString &alan : kayitlar.fieldNames()) {
        TGridColumn c;
        c.field = alan;
        c.caption = alan;
        c.width = 100;
        kolonlar.append(c);
    }
    auto model = std::make_unique<TGridModel>();
    model->setColumns(std::move(kolonlar));
    model->setRecordSet(kayitlar);
    return model;
}

bool TExcelAktarim::seviyeAktar(const TRecordSet &kayitlar, QWidget *parent)
{
    // The temporary model lives until aktar returns.
    const std::unique_ptr<TGridModel> model = seviyeModeli(kayitlar);
    return aktar(*model, parent);
}

TExcelDetay TExcelAktarim::detayBagla(QVector<TGridColumn> kolonlar, const TRecordSet &ana, const QString &anaAlan,
                                      const TRecordSet &detay, const QString &detayAlan)
{
    // Detail rows are indexed once by key text; the shared pointer lets every copy of the returned
    // function use the same index. Example: keys "A", "B", "A" give A to rows 0 and 2, and B to
    // row 1.
    auto gruplar = std::make_shared<QHash<QString, QVector<int>>>();
    const int dAlan = detay.fieldIndex(detayAlan);
    // If the detail key field is missing, the index stays empty, so no master row gets detail
    // rows.
    if (dAlan >= 0)
        for (int r = 0; r < detay.recordCount(); ++r)
            (*gruplar)[detay.cell(r, dAlan).toString()].append(r);
    const int aAlan = ana.fieldIndex(anaAlan);
    TExcelDetay d;
    d.kolonlar = std::move(kolonlar);
    d.kayitlar = [ana, aAlan, detay, gruplar](int anaSatir) {
        // Each call builds a new record set with the detail fields, holding the matching rows in
        // their original order.
        TRecordSet::Builder b(detay.fieldNames());
        // If the master key field is missing, every call returns an empty set, which yaz skips.
        if (aAlan >= 0) {
            const auto it = gruplar->constFind(ana.cell(anaSatir, aAlan).toString());
            if (it != gruplar->constEnd()) {
                b.reserve(int(it->size()));
                for (int r : *it) {
                    QVector<QVariant> satir;
                    satir.reserve(detay.fieldCount());
                    for (int c = 0; c < detay.fieldCount(); ++c)
                        satir.append(detay.cell(r, c));
                    b.addRow(std::move(satir));
                }
            }
        }
        return b.finish();
    };
    return d;
}
