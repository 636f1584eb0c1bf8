/*
 * Reads report layouts from JSON into TRaporTasarimi objects, whose bands hold objects whose text
 * is split into fixed pieces and bracketed expressions resolved by name. A layout comes either
 * from the ":/raporlar/" resources, read once per name, or from bytes the caller supplies. TRapor
 * binds record sets and variable expressions under case-insensitive names. hazirla turns them into
 * vectors in the layout's own order and hands them to TDizgi, which resolves columns and sums,
 * then places bands page by page, shrinking or wrapping text, and yields pages of items positioned
 * in paper millimetres. THazirRapor paints those items in hundredths of a millimetre onto a PDF, a
 * printer or a preview painter.
 */
#include "common/Rapor.h"

#include "common/Etkilesim.h"
#include "common/RaporMetinleri.h"
#include "server/Bicim.h"
#include "server/Saat.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

// Resources of a static library are registered by hand: nothing else references them, so the
// linker would drop their initialiser.
static void raporKaynaklari()
{
    Q_INIT_RESOURCE(raporlar);
}

namespace {

// Painting and measuring work in hundredths of a millimetre, so that a font's pixel size is
// exact enough and the same numbers serve the screen, the printer and the PDF.
constexpr qreal kBirim = 100.0;
// Stands for the page count until the last page is known.
const QChar kToplamSayfa(0xE000);

// Data set and variable names compare without case and surrounding spaces: " Fis " and "fis" give
// the same key.
QString anahtar(const QString &ad)
{
    return ad.trimmed().toLower();
}

// DejaVu Sans carries every Turkish letter; the PDF embeds whichever font is used, so it must be
// one that has them. Registered from the usual places when the font database lacks it.
const QString &yaziAilesi()
{
    // Chosen once per process by the static lambda; if DejaVu Sans is still missing after trying
    // the files, the system's general font is used.
    static const QString aile = [] {
        const QString dejavu = QStringLiteral("DejaVu Sans");
        if (QFontDatabase::families().contains(dejavu))
            return dejavu;
        for (const char *yol : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(yol));
        if (QFontDatabase::families().contains(dejavu))
            return dejavu;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return aile;
}

// Points to hundredths of a millimetre (1 pt = 25.4/72 mm): 9 pt gives 3.175 mm, so 317.5, rounded
// to 318. The minimum of 1 keeps a zero or tiny size a valid pixel size.
int pikselBoyu(qreal punto)
{
    return qMax(1, qRound(punto * 25.4 / 72.0 * kBirim));
}

// Packs the pixel size above two flag bits, bold as 2 and italic as 1: 318 bold upright gives
// 318*4+2 = 1274. Sizes that round to the same pixel size share one entry.
quint32 yaziAnahtari(int piksel, bool kalin, bool italik)
{
    return quint32(piksel) << 2 | (kalin ? 2u : 0u) | (italik ? 1u : 0u);
}

// Node-based caches: the painter keeps a pointer to the font it set last.
const QFont &yaziTipi(qreal punto, bool kalin, bool italik)
{
    // unordered_map nodes do not move when others are added, so the returned reference stays valid
    // for the process; sayfaCiz relies on this by comparing font addresses.
    static std::unordered_map<quint32, QFont> onbellek;
    const int piksel = pikselBoyu(punto);
    const quint32 k = yaziAnahtari(piksel, kalin, italik);
    auto it = onbellek.find(k);
    if (it == onbellek.end()) {
        QFont f(yaziAilesi());
        f.setPixelSize(piksel);
        f.setBold(kalin);
        f.setItalic(italik);
        // Hinting would make widths depend on the device; the layout is measured once for all.
        f.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns the shaper's ligatures off: "fi" must stay two letters, for
        // Turkish ("fi" and "fı" differ) and for text copied or searched in the PDF.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02); // the smallest step Qt keeps (1/64)
        it = onbellek.emplace(k, f).first;
    }
    return it->second;
}

// Keyed like yaziTipi and built from the same font, so text is measured with exactly the font that
// later paints it.
const QFontMetricsF &olcu(qreal punto, bool kalin, bool italik)
{
    static std::unordered_map<quint32, QFontMetricsF> onbellek;
    const quint32 k = yaziAnahtari(pikselBoyu(punto), kalin, italik);
    auto it = onbellek.find(k);
    if (it == onbellek.end())
        it = onbellek.emplace(k, QFontMetricsF(yaziTipi(punto, kalin, italik))).first;
    return it->second;
}

// ----------------------------------------------------------------------------------------------
// Layout as read from its file.

enum class ParcaTur { Sabit, Degisken, Alan, Toplam, Sayac, SayfaNo, ToplamSayfa, Tarih };

// One piece of an object's text: fixed text or one bracketed expression.
struct TParca
{
    ParcaTur tur = ParcaTur::Sabit;
    QString metin;     // fixed text; field name for fields and sums
    int no = -1;       // variable number, or dataset number for fields, sums and counts
    int yedek = -1;    // a data band's name that is also a variable: the variable when the row lacks it
    // True when the expression carried "|format"; bicim then replaces the object's format for this
    // piece alone.
    bool kendiBicimi = false;
    QString bicim;
    int sutun = -1;    // resolved for each preparation
    double toplam = 0; // resolved for each preparation
};

// A text that does not fit its box: set smaller (and wrapped when even that is not enough), or
// wrapped at its own size. Nothing is ever cut.
enum class Tasma { Sigdir, Sar };

// One text object of a band; kutu is in design millimetres, relative to the band's top-left
// corner.
struct TNesne
{
    QRectF kutu;  // mm inside the band
    QVector<TParca> parcalar;
    QString bicim;
    qreal punto = 9;
    bool kalin = false;
    bool italik = false;
    Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    Tasma tasma = Tasma::Sigdir;
    // Bit set of TRaporOgesi sides, built by kenarlar; 0 draws no frame.
    quint8 cerceve = 0;
    qreal cizgi = 0.2;
    // An invalid colour, the default, means no fill.
    QColor zemin;
};

enum class BantTur { RaporBasligi, SayfaBasligi, SutunBasligi, Veri, Altlik, SayfaAltligi };

struct TBant
{
    BantTur tur = BantTur::Veri;
    qreal yukseklik = 5;
    // Index into veriKumeleri; -1 only when the layout has no data sets, since bands without a
    // named set take set 0.
    int veri = -1;
    bool altaYasla = false;    // footer kept at the bottom of the last page (totals of a form)
    bool gecerliSatir = false; // data band printing only the record set's current row
    QVector<TNesne> nesneler;
};

} // namespace

// The layout as read, shared read-only through shared_ptr. degiskenAdlari and varsayilanlar are
// parallel lists: a variable's default has the variable's index.
class TRaporTasarimi
{
public:
    QString ad;
    QString baslik;
    QPageLayout duzen;
    qreal genislik = 0; // design width in mm
    QStringList dugmeler;
    QStringList veriKumeleri;
    QStringList degiskenAdlari;
    QStringList varsayilanlar;
    QVector<TBant> bantlar;

    // Linear search by key; with duplicate names the first wins, and -1 means unknown.
    int veriNo(const QString &ad) const
    {
        const QString k = anahtar(ad);
        for (int i = 0; i < veriKumeleri.size(); ++i)
            if (anahtar(veriKumeleri[i]) == k)
                return i;
        return -1;
    }
    int degiskenNo(const QString &ad) const
    {
        const QString k = anahtar(ad);
        for (int i = 0; i < degiskenAdlari.size(); ++i)
            if (anahtar(degiskenAdlari[i]) == k)
                return i;
        return -1;
    }
};

namespace {

// Any layout error aborts reading with std::invalid_argument naming the source, so no half-read
// layout is kept.
[[noreturn]] void tasarimHatasi(const QString &kaynak, const QString &neden)
{
    throw std::invalid_argument(metin::RaporTasarimHatasi.arg(kaynak, neden).toStdString());
}

// Splits "fixed [expr] fixed" into pieces, resolving names against the layout.
QVector<TParca> parcala(const TRaporTasarimi &t, const QString &metin, int bantVerisi, bool veriBandi,
                        const QString &kaynak)
{
    // Example: "Toplam: [sum(TUTAR)|#,##0.00] TL" gives a fixed "Toplam: ", a Toplam piece on
    // field TUTAR of the band's data set with its own format "#,##0.00", and a fixed " TL".
    QVector<TParca> sonuc;
    int i = 0;
    while (i < metin.size()) {
        const int ac = int(metin.indexOf(QLatin1Char('['), i));
        if (ac < 0) {
            sonuc.append({ParcaTur::Sabit, metin.mid(i)});
            break;
        }
        const int kapa = int(metin.indexOf(QLatin1Char(']'), ac));
        // An unclosed bracket rejects the whole layout.
        if (kapa < 0)
            tasarimHatasi(kaynak, QStringLiteral("kapanmayan köşeli ayraç: ") + metin);
        if (ac > i)
            sonuc.append({ParcaTur::Sabit, metin.mid(i, ac - i)});
        QString ifade = metin.mid(ac + 1, kapa - ac - 1).trimmed();
        i = kapa + 1;

        TParca p;
        // Everything after the first '|' is this piece's own format.
        const int cizgi = int(ifade.indexOf(QLatin1Char('|')));
        if (cizgi >= 0) {
            p.kendiBicimi = true;
            p.bicim = ifade.mid(cizgi + 1).trimmed();
            ifade = ifade.left(cizgi).trimmed();
        }
        const QString kucuk = ifade.toLower();
        // A field reference: veri."ALAN", veri.ALAN or ALAN.
        auto alanCoz = [&](const QString &ref, int varsayilan) {
            const int nokta = int(ref.indexOf(QLatin1Char('.')));
            QString alan = ref;
            int veri = varsayilan;
            if (nokta > 0) {
                const int v = t.veriNo(ref.left(nokta));
                if (v < 0)
                    tasarimHatasi(kaynak, metin::RaporBilinmeyenVeri.arg(ref.left(nokta)));
                veri = v;
                alan = ref.mid(nokta + 1);
            }
            alan.remove(QLatin1Char('"'));
            if (veri < 0)
                tasarimHatasi(kaynak, metin::RaporBilinmeyenAlan.arg(ref));
            p.no = veri;
            p.metin = alan.trimmed();
        };
        // Keywords are matched lower-cased, so "Page#" and "PAGE#" work too.
        if (kucuk == QLatin1String("page#")) {
            p.tur = ParcaTur::SayfaNo;
        } else if (kucuk == QLatin1String("totalpages#")) {
            p.tur = ParcaTur::ToplamSayfa;
        } else if (kucuk == QLatin1String("date")) {
            p.tur = ParcaTur::Tarih;
        } else if ((kucuk.startsWith(QLatin1String("sum(")) || kucuk.startsWith(QLatin1String("count(")))
                   && kucuk.endsWith(QLatin1Char(')'))) {
            const bool say = kucuk.startsWith(QLatin1String("count("));
            // Strips "sum(" or "count(" and the closing ")": "sum(fis.TUTAR)" has 14 characters,
            // and mid(4, 9) leaves "fis.TUTAR".
            const QString ic = ifade.mid(say ? 6 : 4, ifade.size() - (say ? 7 : 5)).trimmed();
            if (say) {
                p.tur = ParcaTur::Sayac;
                // count() takes a data set name, not a field; empty parentheses count the band's
                // own set.
                p.no = ic.isEmpty() ? bantVerisi : t.veriNo(ic);
                if (p.no < 0)
                    tasarimHatasi(kaynak, metin::RaporBilinmeyenVeri.arg(ic));
            } else {
                p.tur = ParcaTur::Toplam;
                alanCoz(ic, bantVerisi);
            }
        } else if (!ifade.contains(QLatin1Char('.')) && t.degiskenNo(ifade) >= 0 && !veriBandi) {
            p.tur = ParcaTur::Degisken;
            p.no = t.degiskenNo(ifade);
        } else {
            // On a data band the row's own column wins over a variable of the same name
            // (BAKIYE of a row against the report's Bakiye); which one exists is known once bound.
            if (veriBandi && !ifade.contains(QLatin1Char('.')))
                p.yedek = t.degiskenNo(ifade);
            p.tur = ParcaTur::Alan;
            alanCoz(ifade, bantVerisi);
        }
        sonuc.append(p);
    }
    return sonuc;
}

// Missing keys read as 0.
QRectF dortlu(const QJsonObject &o)
{
    return QRectF(o.value(QLatin1String("x")).toDouble(), o.value(QLatin1String("y")).toDouble(),
                  o.value(QLatin1String("en")).toDouble(), o.value(QLatin1String("boy")).toDouble());
}

// Accepts "sol,ust" as one string or as an array of names; unknown names are ignored and "tum"
// stands for all sides.
quint8 kenarlar(const QJsonValue &v)
{
    QStringList adlar;
    if (v.isString())
        adlar = v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    else
        for (const auto &a : v.toArray())
            adlar.append(a.toString());
    quint8 k = 0;
    for (QString a : adlar) {
        a = a.trimmed();
        if (a == QLatin1String("tum")) k |= TRaporOgesi::Tum;
        else if (a == QLatin1String("sol")) k |= TRaporOgesi::Sol;
        else if (a == QLatin1String("ust")) k |= TRaporOgesi::Ust;
        else if (a == QLatin1String("sag")) k |= TRaporOgesi::Sag;
        else if (a == QLatin1String("alt")) k |= TRaporOgesi::Alt;
    }
    return k;
}

// Throws std::invalid_argument for malformed JSON, an unknown paper, an unknown band type or an
// unknown data set, field or variable reference.
std::shared_ptr<const TRaporTasarimi> tasarimOku(const QByteArray &json, const QString &kaynak)
{
    QJsonParseError hata;
    const QJsonDocument belge = QJsonDocument::fromJson(json, &hata);
    if (!belge.isObject())
        tasarimHatasi(kaynak, hata.errorString());
    const QJsonObject k = belge.object();

    auto t = std::make_shared<TRaporTasarimi>();
    t->ad = k.value(QLatin1String("ad")).toString();
    // The title defaults to the name.
    t->baslik = k.value(QLatin1String("baslik")).toString(t->ad);

    const QString kagit = k.value(QLatin1String("kagit")).toString(QStringLiteral("A4"));
    QPageSize boyut;
    if (kagit.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        boyut = QPageSize(QPageSize::A4);
    else if (kagit.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
        boyut = QPageSize(QPageSize::A5);
    else
        tasarimHatasi(kaynak, QStringLiteral("kağıt ") + kagit);
    // Any value other than "yatay" gives portrait.
    const auto yon = k.value(QLatin1String("yon")).toString() == QLatin1String("yatay") ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait;
    // Margins default to 10 mm; a single number sets all four, an array of four reads as left,
    // top, right, bottom, and any other shape keeps the default.
    QMarginsF kenar(10, 10, 10, 10);
    const QJsonValue kv = k.value(QLatin1String("kenar"));
    if (kv.isDouble()) {
        const qreal m = kv.toDouble();
        kenar = QMarginsF(m, m, m, m);
    } else if (kv.isArray() && kv.toArray().size() == 4) {
        const QJsonArray a = kv.toArray(); // sol, ust, sag, alt
        kenar = QMarginsF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
    }
    t->duzen = QPageLayout(boyut, yon, kenar, QPageLayout::Millimeter);
    // Printable width of the design: A4 portrait is 210 - 10 - 10 = 190 mm. TDizgi compares it
    // with the chosen paper to scale.
    t->genislik = t->duzen.fullRect(QPageLayout::Millimeter).width() - kenar.left() - kenar.right();

    // Buttons, data sets and variables are read before the bands because parcala resolves names
    // against them.
    for (const auto &d : k.value(QLatin1String("dugmeler")).toArray())
        t->dugmeler.append(d.toString());
    for (const auto &v : k.value(QLatin1String("veriKumeleri")).toArray())
        t->veriKumeleri.append(v.toString());
    // Variables take indices in the JSON object's key order; a non-string default becomes an empty
    // string.
    const QJsonObject degiskenler = k.value(QLatin1String("degiskenler")).toObject();
    for (auto it = degiskenler.begin(); it != degiskenler.end(); ++it) {
        t->degiskenAdlari.append(it.key());
        t->varsayilanlar.append(it.value().toString());
    }

    // The layout-wide size, 9 when absent; each object may override it.
    const qreal punto = k.value(QLatin1String("punto")).toDouble(9);
    static const QHash<QString, BantTur> turler = {
        {QStringLiteral("raporBasligi"), BantTur::RaporBasligi}, {QStringLiteral("sayfaBasligi"), BantTur::SayfaBasligi},
        {QStringLiteral("sutunBasligi"), BantTur::SutunBasligi}, {QStringLiteral("veri"), BantTur::Veri},
        {QStringLiteral("altlik"), BantTur::Altlik}, {QStringLiteral("sayfaAltligi"), BantTur::SayfaAltligi}};
    for (const auto &bv : k.value(QLatin1String("bantlar")).toArray()) {
        const QJsonObject bo = bv.toObject();
        const QString tur = bo.value(QLatin1String("tur")).toString();
        if (!turler.contains(tur))
            tasarimHatasi(kaynak, QStringLiteral("bant türü ") + tur);
        TBant b;
        b.tur = turler.value(tur);
        b.yukseklik = bo.value(QLatin1String("yukseklik")).toDouble(5);
        b.altaYasla = bo.value(QLatin1String("altaYasla")).toBool();
        b.gecerliSatir = bo.value(QLatin1String("satirlar")).toString() == QLatin1String("gecerli");
        // A band without veriKumesi attaches to the first data set, when there is one.
        if (bo.contains(QLatin1String("veriKumesi"))) {
            b.veri = t->veriNo(bo.value(QLatin1String("veriKumesi")).toString());
            if (b.veri < 0)
                tasarimHatasi(kaynak, metin::RaporBilinmeyenVeri.arg(bo.value(QLatin1String("veriKumesi")).toString()));
        } else if (!t->veriKumeleri.isEmpty()) {
            b.veri = 0;
        }
        if (b.tur == BantTur::Veri && b.veri < 0)
            tasarimHatasi(kaynak, QStringLiteral("veri bandının veri kümesi yok"));
        for (const auto &nv : bo.value(QLatin1String("nesneler")).toArray()) {
            const QJsonObject no = nv.toObject();
            TNesne n;
            n.kutu = dortlu(no);
            // The band's set, b.veri, is fixed before its objects so bare field names resolve
            // against it.
            n.parcalar = parcala(*t, no.value(QLatin1String("metin")).toString(), b.veri, b.tur == BantTur::Veri, kaynak);
            n.bicim = no.value(QLatin1String("bicim")).toString();
            n.punto = no.value(QLatin1String("punto")).toDouble(punto);
            n.kalin = no.value(QLatin1String("kalin")).toBool();
            n.italik = no.value(QLatin1String("italik")).toBool();
            const QString hiza = no.value(QLatin1String("hiza")).toString();
            const QString tasma = no.value(QLatin1String("tasma")).toString();
            n.tasma = tasma == QLatin1String("sar") ? Tasma::Sar : Tasma::Sigdir;
            Qt::Alignment yatay = hiza == QLatin1String("sag") ? Qt::AlignRight
                                  : hiza == QLatin1String("orta") ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
            // Wrapping objects start at the top of their box; others are centred vertically.
            n.hiza = yatay | (n.tasma == Tasma::Sar ? Qt::AlignTop : Qt::AlignVCenter);
            n.cerceve = kenarlar(no.value(QLatin1String("cerceve")));
            n.cizgi = no.value(QLatin1String("cizgi")).toDouble(0.2);
            // The colour is read by name; a string QColor cannot read gives an invalid colour, so
            // no fill.
            if (no.contains(QLatin1String("zemin")))
                n.zemin = QColor(no.value(QLatin1String("zemin")).toString());
            b.nesneler.append(n);
        }
        t->bantlar.append(b);
    }
    return t;
}

// A variable's expression: 'text' is text, a number is a number, anything else shows as it is.
QVariant degiskenDegeri(const QString &ifade)
{
    const QString s = ifade.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        return s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool tamam = false;
    const double d = QLocale::c().toDouble(s, &tamam);
    if (tamam)
        return d;
    return s;
}

// A format counts as numeric when it holds '%', '0' or '#'.
bool sayiBicimi(const QString &bicim)
{
    return bicim.contains(QLatin1Char('%')) || bicim.contains(QLatin1Char('0')) || bicim.contains(QLatin1Char('#'));
}

// Text under a numeric format is read as a number, first in the default locale and then in the C
// locale, so "-150" and "1234.56" both become numbers. Text that reads in neither stays text.
QString bicimle(QVariant v, const QString &bicim)
{
    if (!bicim.isEmpty() && v.typeId() == QMetaType::QString && sayiBicimi(bicim)) {
        // Amounts handed over as text ('1.234,56' or '-150') still take the number format.
        const QString s = v.toString().trimmed();
        bool tamam = false;
        double d = QLocale().toDouble(s, &tamam);
        if (!tamam)
            d = QLocale::c().toDouble(s, &tamam);
        if (tamam)
            v = d;
    }
    return Bicim::formatValue(v, bicim);
}

// Lays the bands out on pages.
class TDizgi
{
public:
    // Holds the layout by reference, so it must not outlive it; hazirla uses it as a temporary.
    // Geometry is taken in millimetres from the given page layout.
    TDizgi(const TRaporTasarimi &t, const QVector<const TRecordSet *> &veri, const QVector<QVariant> &degisken,
           const QPageLayout &duzen)
        : t_(t), veri_(veri), degisken_(degisken), bantlar_(t.bantlar)
    {
        const QRectF kagit = duzen.fullRect(QPageLayout::Millimeter);
        const QMarginsF kenar = duzen.margins(QPageLayout::Millimeter);
        kagit_ = kagit.size();
        sol_ = kenar.left();
        ust_ = kenar.top();
        const qreal en = kagit.width() - kenar.left() - kenar.right();
        // A layout wider than the chosen paper is shrunk as a whole rather than cut off.
        olcek_ = t.genislik > en ? en / t.genislik : 1.0;
        boy_ = (kagit.height() - kenar.top() - kenar.bottom()) / olcek_;
        for (int i = 0; i < veri_.size(); ++i) {
            const TRecordSet *rs = veri_[i];
            // One current row per data set, the set's own position clamped into range, or -1 for
            // an unbound or empty set. "Current row" bands print this row.
            satir_.append(rs && rs->recordCount() > 0 ? qBound(0, rs->recNo(), rs->recordCount() - 1) : -1);
        }
        // Columns and sums are resolved once, now that the record sets are known.
        coz();
    }

    // Meant to run once: it appends to sayfalar_. Header bands are placed by yeniSayfa and page
    // footers by sayfaBitir, so this loop handles only data bands and footers, in file order.
    QVector<TRaporSayfasi> diz()
    {
        qreal altlikBoyu = 0;
        for (const TBant &b : bantlar_)
            if (b.tur == BantTur::SayfaAltligi)
                altlikBoyu += b.yukseklik;
        // alt_ is the design-mm line where content ends; the page footers fill the space below it.
        alt_ = boy_ - altlikBoyu;

        yeniSayfa(true);
        for (int i = 0; i < bantlar_.size(); ++i) {
            const TBant &b = bantlar_[i];
            if (b.tur == BantTur::Veri) {
                const TRecordSet *rs = veri_[b.veri];
                const int n = rs ? rs->recordCount() : 0;
                const int gecerli = satir_[b.veri];
                // Prints once at the current row, or not at all when the set is empty or unbound.
                if (b.gecerliSatir) {
                    if (gecerli >= 0)
                        yerlestir(b);
                    continue;
                }
                // The band prints once per row; moving satir_ makes its field pieces read row r.
                // The current row is restored afterwards for the bands that follow.
                for (int r = 0; r < n; ++r) {
                    satir_[b.veri] = r;
                    yerlestir(b);
                }
                satir_[b.veri] = gecerli;
            } else if (b.tur == BantTur::Altlik && b.altaYasla) {
                // This and the bottom footers after it stand together above the page footer.
                int son = i;
                qreal toplam = 0;
                QVector<QVector<TYerlesim>> metinler;
                QVector<qreal> boylar;
                // Consecutive bottom-aligned footers are measured as one group.
                while (son < bantlar_.size() && bantlar_[son].tur == BantTur::Altlik && bantlar_[son].altaYasla) {
                    QVector<TYerlesim> m;
                    boylar.append(olc(bantlar_[son], m));
                    metinler.append(m);
                    toplam += boylar.last();
                    ++son;
                }
                // Breaks only when the group does not fit and the page already holds content below
                // its headers; on a fresh page the group is placed even if taller than the room.
                if (y_ + toplam > alt_ + 1e-6 && y_ > icerikBasi_ + 1e-6) {
                    sayfaBitir();
                    yeniSayfa(false);
                }
                // Pushes the group down until its bottom meets alt_: with alt_ 257, toplam 30 and
                // y_ 100, y_ becomes 227. A group lower than that stays where it is.
                y_ = qMax(y_, alt_ - toplam);
                for (int j = i; j < son; ++j) {
                    koy(bantlar_[j], metinler[j - i], boylar[j - i]);
                    y_ += boylar[j - i];
                }
                // Skips past the group; the loop's ++i then lands on the band after it.
                i = son - 1;
            } else if (b.tur == BantTur::Altlik) {
                yerlestir(b);
            }
        }
        sayfaBitir();

        // The page count is known only now, so every placeholder is replaced by it, on earlier
        // pages as well.
        const QString toplam = QString::number(sayfalar_.size());
        for (TRaporSayfasi &s : sayfalar_)
            for (TRaporOgesi &o : s.ogeler)
                if (o.metin.contains(kToplamSayfa))
                    o.metin.replace(kToplamSayfa, toplam);
        return sayfalar_;
    }

private:
    const TRaporTasarimi &t_;
    QVector<const TRecordSet *> veri_;
    QVector<QVariant> degisken_;
    QVector<TBant> bantlar_;
    // Row being printed for each data set during layout, indexed like veri_.
    QVector<int> satir_;
    QSizeF kagit_;
    qreal sol_ = 0, ust_ = 0, olcek_ = 1, boy_ = 0, alt_ = 0;
    qreal y_ = 0;          // design mm from the top of the printable area
    qreal icerikBasi_ = 0; // where the page's own content starts, below its headers
    QVector<TRaporSayfasi> sayfalar_;

    // Column numbers and sums against the bound record sets.
    void coz()
    {
        for (TBant &b : bantlar_)
            for (TNesne &n : b.nesneler)
                for (TParca &p : n.parcalar) {
                    if (p.tur != ParcaTur::Alan && p.tur != ParcaTur::Toplam)
                        continue;
                    const TRecordSet *rs = veri_[p.no];
                    p.sutun = rs ? rs->fieldIndex(p.metin) : -1;
                    if (p.sutun < 0 && p.yedek >= 0) {
                        p.tur = ParcaTur::Degisken;
                        p.no = p.yedek;
                        continue;
                    }
                    if (!rs)
                        continue; // not bound: blank
                    if (p.sutun < 0)
                        throw std::invalid_argument(
                            metin::RaporBilinmeyenAlan.arg(t_.veriKumeleri[p.no] + QLatin1Char('.') + p.metin).toStdString());
                    if (p.tur == ParcaTur::Toplam) {
                        double s = 0;
                        for (int r = 0; r < rs->recordCount(); ++r)
                            s += Deger::toFloat(rs->cell(r, p.sutun));
                        p.toplam = s;
                    }
                }
    }

    // Builds an object's text at the current rows. Page pieces use the number of pages started so
    // far, which is the current page, since each page is appended before its content.
    QString nesneMetni(const TNesne &n) const
    {
        QString s;
        for (const TParca &p : n.parcalar) {
            const QString &bicim = p.kendiBicimi ? p.bicim : n.bicim;
            switch (p.tur) {
            case ParcaTur::Sabit:
                s += p.metin;
                break;
            case ParcaTur::Degisken:
                s += bicimle(degisken_[p.no], bicim);
                break;
            case ParcaTur::Alan: {
                const TRecordSet *rs = veri_[p.no];
                const int r = satir_[p.no];
                if (rs && r >= 0 && p.sutun >= 0)
                    s += bicimle(rs->cell(r, p.sutun), bicim);
                break;
            }
            case ParcaTur::Toplam:
                s += bicimle(p.toplam, bicim);
                break;
            case ParcaTur::Sayac:
                // The record count of the set, 0 when unbound.
                s += bicimle(veri_[p.no] ? veri_[p.no]->recordCount() : 0, bicim);
                break;
            case ParcaTur::SayfaNo:
                s += QString::number(sayfalar_.size());
                break;
            case ParcaTur::ToplamSayfa:
                s += kToplamSayfa;
                break;
            case ParcaTur::Tarih:
                s += bicimle(QVariant(Saat::bugun()), bicim);
                break;
            }
        }
        return s;
    }

    // Inner padding in mm on each side of a box; olc subtracts it when measuring and sayfaCiz
    // insets by it when painting.
    static qreal bosluk() { return 0.5; }

    // One object's text as it goes on the page: no value is ever cut. A text wider than its box
    // is set smaller, down to kEnKucukPunto; one that does not fit even then wraps at that size
    // (breaking inside a word only when a word alone is too wide) and the band grows.
    struct TYerlesim
    {
        QString metin;
        qreal punto = 0;
        bool sar = false;
        // Set when a word alone is wider than the box at the smallest size, so the text wraps
        // anywhere instead of only at word breaks.
        bool herYerden = false;
    };
    static constexpr qreal kEnKucukPunto = 4.0;

    // Texts of the band's objects, fitted to their boxes; returns the band's height.
    qreal olc(const TBant &b, QVector<TYerlesim> &yerlesim) const
    {
        // Texts that fit, or fit once shrunk, leave the band at its designed height; only wrapped
        // text is measured for height and may grow the band.
        yerlesim.resize(b.nesneler.size());
        qreal h = b.yukseklik;
        for (int i = 0; i < b.nesneler.size(); ++i) {
            const TNesne &n = b.nesneler[i];
            TYerlesim &y = yerlesim[i];
            y = TYerlesim{nesneMetni(n), n.punto, n.tasma == Tasma::Sar, false};
            // Usable width in hundredths of a mm: a 30 mm box gives (30 - 1) * 100 = 2900.
            const qreal en = (n.kutu.width() - 2 * bosluk()) * kBirim;
            if (y.metin.isEmpty())
                continue;
            if (!y.sar) {
                // A single-line text drops CR and turns line breaks into spaces before it is
                // measured.
                y.metin.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
                const qreal genis = olcu(n.punto, n.kalin, n.italik).horizontalAdvance(y.metin);
                // The page count is not known yet: its text keeps the object's size.
                if (genis <= en || y.metin.indexOf(kToplamSayfa) >= 0)
                    continue;
                // Shrinks in proportion, with a 2% margin: 9 pt, 2900 wide and measuring 3500
                // gives 9 * 2900 / 3500 * 0.98, about 7.31 pt. Below 4 pt the text wraps at 4 pt
                // instead.
                const qreal kucuk = n.punto * en / genis * 0.98;
                if (kucuk >= kEnKucukPunto) {
                    y.punto = kucuk;
                    continue;
                }
                y.punto = kEnKucukPunto;
                y.sar = true;
                const QFontMetricsF &fm = olcu(y.punto, n.kalin, n.italik);
                for (const QString &kelime : y.metin.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    y.herYerden = y.herYerden || fm.horizontalAdvance(kelime) > en;
            }
            const QFontMetricsF &fm = olcu(y.punto, n.kalin, n.italik);
            const int bayrak = int(n.hiza) | (y.herYerden ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
            // Height in mm of the wrapped text, measured in a box as wide as the object and
            // practically unbounded in height.
            const qreal boy = fm.boundingRect(QRectF(0, 0, en, 1e7), bayrak, y.metin).height() / kBirim;
            // The band grows to hold the text below the object's top plus 0.3 mm; it never drops
            // below its designed height.
            h = qMax(h, n.kutu.y() + boy + 0.3);
        }
        return h;
    }

    // Maps design mm to paper mm, left or top margin plus the position times the scale, and adds
    // items to the last page. Objects with no text, frame or fill are left out.
    void koy(const TBant &b, const QVector<TYerlesim> &yerlesim, qreal h)
    {
        TRaporSayfasi &sayfa = sayfalar_.last();
        for (int i = 0; i < b.nesneler.size(); ++i) {
            const TNesne &n = b.nesneler[i];
            const TYerlesim &y = yerlesim[i];
            if (y.metin.isEmpty() && !n.cerceve && !n.zemin.isValid())
                continue;
            qreal boy = n.kutu.height();
            // A wrapping object stretches down to the band's bottom, so frames of a grown band
            // line up.
            if (y.sar)
                boy = qMax(boy, h - n.kutu.y());
            TRaporOgesi o;
            o.kutu = QRectF(sol_ + n.kutu.x() * olcek_, ust_ + (y_ + n.kutu.y()) * olcek_, n.kutu.width() * olcek_,
                            boy * olcek_);
            o.metin = y.metin;
            o.punto = y.punto * olcek_;
            o.kalin = n.kalin;
            o.italik = n.italik;
            o.sar = y.sar;
            o.herYerden = y.herYerden;
            // A text set to wrap late starts at the top of its box, as wrapping texts do.
            o.hiza = y.sar ? (n.hiza & Qt::AlignHorizontal_Mask) | Qt::AlignTop : n.hiza;
            o.cerceve = n.cerceve;
            o.cizgi = n.cizgi * olcek_;
            o.zemin = n.zemin;
            o.bosluk = bosluk() * olcek_;
            sayfa.ogeler.append(o);
        }
    }

    // Measures first, so the page-break decision uses the height the band will really take.
    void yerlestir(const TBant &b)
    {
        QVector<TYerlesim> metinler;
        const qreal h = olc(b, metinler);
        // Breaks only when the band does not fit and the page holds something below its headers; a
        // band taller than a whole page is still placed rather than looping on new pages.
        if (y_ + h > alt_ + 1e-6 && y_ > icerikBasi_ + 1e-6) {
            sayfaBitir();
            yeniSayfa(false);
        }
        koy(b, metinler, h);
        y_ += h;
    }

    // The report header goes on the first page only; page headers and column headers go on every
    // page, in that order and in file order within each type. icerikBasi_ marks where content
    // starts.
    void yeniSayfa(bool ilk)
    {
        sayfalar_.append(TRaporSayfasi{kagit_, {}});
        y_ = 0;
        for (BantTur tur : {BantTur::RaporBasligi, BantTur::SayfaBasligi, BantTur::SutunBasligi}) {
            if (tur == BantTur::RaporBasligi && !ilk)
                continue;
            for (const TBant &b : bantlar_)
                if (b.tur == tur) {
                    QVector<TYerlesim> metinler;
                    const qreal h = olc(b, metinler);
                    koy(b, metinler, h);
                    y_ += h;
                }
        }
        icerikBasi_ = y_;
    }

    // Jumps to alt_ and places each page footer at its designed height; olc fills in and fits the
    // text, but any growth it reports is ignored.
    void sayfaBitir()
    {
        y_ = alt_;
        for (const TBant &b : bantlar_)
            if (b.tur == BantTur::SayfaAltligi) {
                QVector<TYerlesim> metinler;
                olc(b, metinler);
                koy(b, metinler, b.yukseklik);
                y_ += b.yukseklik;
            }
    }
};

} // namespace

// ----------------------------------------------------------------------------------------------

void THazirRapor::sayfaCiz(QPainter &p, int sayfa, qreal pikselPerMm) const
{
    // Items are in paper mm; painting scales by pikselPerMm/100, so mm * 100 maps to device pixels
    // at the same hundredths-of-a-mm scale that measuring uses. save and restore leave the
    // caller's painter state as it was.
    const TRaporSayfasi &s = sayfalar.at(sayfa);
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(pikselPerMm / kBirim, pikselPerMm / kBirim);
    // yaziTipi's references are stable, so comparing addresses tells whether the font must be set
    // again.
    const QFont *sonYazi = nullptr;
    for (const TRaporOgesi &o : s.ogeler) {
        const QRectF r(o.kutu.x() * kBirim, o.kutu.y() * kBirim, o.kutu.width() * kBirim, o.kutu.height() * kBirim);
        if (o.zemin.isValid())
            p.fillRect(r, o.zemin);
        if (o.cerceve) {
            p.setPen(QPen(Qt::black, o.cizgi * kBirim, Qt::SolidLine, Qt::SquareCap));
            // A full frame is one rectangle; partial frames draw each side on its own.
            if (o.cerceve == TRaporOgesi::Tum) {
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            } else {
                if (o.cerceve & TRaporOgesi::Ust)
                    p.drawLine(r.topLeft(), r.topRight());
                if (o.cerceve & TRaporOgesi::Alt)
                    p.drawLine(r.bottomLeft(), r.bottomRight());
                if (o.cerceve & TRaporOgesi::Sol)
                    p.drawLine(r.topLeft(), r.bottomLeft());
                if (o.cerceve & TRaporOgesi::Sag)
                    p.drawLine(r.topRight(), r.bottomRight());
            }
        }
        if (o.metin.isEmpty())
            continue;
        const QFont &f = yaziTipi(o.punto, o.kalin, o.italik);
        if (&f != sonYazi) {
            p.setFont(f);
            sonYazi = &f;
        }
        p.setPen(Qt::black);
        const qreal ic = o.bosluk * kBirim;
        // Inset horizontally by the padding only, with the same wrap mode, anywhere, by word or
        // single line, that olc chose when measuring.
        p.drawText(r.adjusted(ic, 0, -ic, 0),
                   int(o.hiza) | (o.herYerden ? Qt::TextWrapAnywhere : o.sar ? Qt::TextWordWrap : Qt::TextSingleLine), o.metin);
    }
    p.restore();
}

// The page's texts in placement order, one per line; items without text are skipped.
QString THazirRapor::sayfaMetni(int sayfa) const
{
    QStringList satirlar;
    for (const TRaporOgesi &o : sayfalar.at(sayfa).ogeler)
        if (!o.metin.isEmpty())
            satirlar.append(o.metin);
    return satirlar.join(QLatin1Char('\n'));
}

// The PDF page has no margins because item positions already include the layout's margins. Throws
// std::runtime_error when painting cannot start or finish.
void THazirRapor::pdfYaz(const QString &yol) const
{
    QPdfWriter pdf(yol);
    pdf.setCreator(QStringLiteral("Velunor"));
    pdf.setTitle(baslik);
    pdf.setPageLayout(QPageLayout(duzen.pageSize(), duzen.orientation(), QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&pdf))
        throw std::runtime_error(metin::RaporPdfYazilamadi.arg(yol).toStdString());
    const qreal pikselPerMm = pdf.resolution() / 25.4;
    for (int i = 0; i < sayfaSayisi(); ++i) {
        if (i > 0)
            pdf.newPage();
        sayfaCiz(p, i, pikselPerMm);
    }
    if (!p.end())
        throw std::runtime_error(metin::RaporPdfYazilamadi.arg(yol).toStdString());
}

// Full-page mode makes coordinates start at the paper's edge. The printer's 1-based range is used
// with 0 meaning all: with 5 pages, 0..0 prints 1..5 and 2..9 prints 2..5; a range starting past
// the last page prints nothing. Returns false when painting cannot start, otherwise the result of
// ending it.
bool THazirRapor::yazdir(QPrinter &yazici) const
{
    yazici.setFullPage(true);
    // A document name the caller already set is kept.
    if (yazici.docName().isEmpty())
        yazici.setDocName(baslik);
    int ilk = yazici.fromPage(), son = yazici.toPage();
    if (ilk <= 0)
        ilk = 1;
    if (son <= 0 || son > sayfaSayisi())
        son = sayfaSayisi();
    QPainter p;
    if (!p.begin(&yazici))
        return false;
    const qreal pikselPerMm = yazici.resolution() / 25.4;
    for (int i = ilk - 1; i < son; ++i) {
        if (i > ilk - 1)
            yazici.newPage();
        sayfaCiz(p, i, pikselPerMm);
    }
    return p.end();
}

// ----------------------------------------------------------------------------------------------

TRapor::TRapor(std::shared_ptr<const TRaporTasarimi> tasarim)
    : t_(std::move(tasarim)), duzen_(t_->duzen)
{
}

// Cached by the exact name for the life of the process. When reading or parsing throws, nothing is
// cached, so a later call tries again.
TRapor::TRapor(const QString &ad)
{
    // Each layout is read once; previews and prints share it.
    static QHash<QString, std::shared_ptr<const TRaporTasarimi>> okunanlar;
    auto it = okunanlar.find(ad);
    if (it == okunanlar.end()) {
        raporKaynaklari();
        QFile f(QStringLiteral(":/raporlar/") + ad + QStringLiteral(".json"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::invalid_argument(metin::RaporTasarimYok.arg(ad).toStdString());
        it = okunanlar.insert(ad, tasarimOku(f.readAll(), ad));
    }
    t_ = *it;
    duzen_ = t_->duzen;
}

// Not cached; errors name the given source, or "JSON" when it is empty.
TRapor TRapor::tasarimdan(const QByteArray &json, const QString &kaynak)
{
    return TRapor(tasarimOku(json, kaynak.isEmpty() ? QStringLiteral("JSON") : kaynak));
}

QString TRapor::ad() const { return t_->ad; }
QString TRapor::baslik() const { return t_->baslik; }
QStringList TRapor::dugmeler() const { return t_->dugmeler; }
QStringList TRapor::veriKumeleri() const { return t_->veriKumeleri; }
QStringList TRapor::degiskenler() const { return t_->degiskenAdlari; }

// Names outside the layout are rejected. Sets are kept under their key, so binding the same name
// again replaces the earlier set.
void TRapor::veriBagla(const QString &veriKumesi, const TRecordSet &kayitlar)
{
    if (t_->veriNo(veriKumesi) < 0)
        throw std::invalid_argument(metin::RaporBilinmeyenVeri.arg(veriKumesi).toStdString());
    veriler_.insert(anahtar(veriKumesi), kayitlar);
}

// Stores the expression as text; degiskenDegeri reads it when the report is prepared.
void TRapor::degiskenAyarla(const QString &ad, const QString &ifade)
{
    if (t_->degiskenNo(ad) < 0)
        throw std::invalid_argument(metin::RaporBilinmeyenDegisken.arg(ad).toStdString());
    degiskenler_.insert(anahtar(ad), ifade);
}

void TRapor::bagla(const TRaporBaglama &baglama)
{
    for (auto it = baglama.veriler.begin(); it != baglama.veriler.end(); ++it)
        veriBagla(it.key(), it.value());
    for (auto it = baglama.degiskenler.begin(); it != baglama.degiskenler.end(); ++it)
        degiskenAyarla(it.key(), it.value());
}

// The value set by degiskenAyarla, else the layout's default, else empty text for an unknown name.
QString TRapor::degisken(const QString &ad) const
{
    const auto it = degiskenler_.find(anahtar(ad));
    if (it != degiskenler_.end())
        return *it;
    const int no = t_->degiskenNo(ad);
    return no >= 0 ? t_->varsayilanlar[no] : QString();
}

// Quotes a text so degiskenDegeri reads it back as the same text: it's becomes 'it''s'.
QString TRapor::tirnakla(const QString &metin)
{
    QString s = metin;
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Kept in millimetres, the unit TDizgi and THazirRapor use.
void TRapor::setSayfaDuzeni(const QPageLayout &duzen)
{
    duzen_ = duzen;
    duzen_.setUnits(QPageLayout::Millimeter);
}

// Builds one pointer per layout data set, nullptr for unbound ones, and one value per variable,
// both in layout order as the pieces' indices expect. The pointers into veriler_ are used only
// during this call.
THazirRapor TRapor::hazirla() const
{
    QVector<const TRecordSet *> veri;
    for (const QString &ad : t_->veriKumeleri) {
        const auto it = veriler_.constFind(anahtar(ad));
        veri.append(it == veriler_.constEnd() ? nullptr : &*it);
    }
    QVector<QVariant> degisken;
    for (const QString &ad : t_->degiskenAdlari)
        degisken.append(degiskenDegeri(this->degisken(ad)));

    THazirRapor h;
    h.ad = t_->ad;
    h.baslik = t_->baslik;
    h.duzen = duzen_;
    h.sayfalar = TDizgi(*t_, veri, degisken, duzen_).diz();
    return h;
}

// Hands the report to the active interaction's preview.
void TRapor::onizle() const
{
    TEtkilesim::aktif().raporOnizle(*this);
}

// Returns the number of pages written.
int raporPdf(const TRapor &rapor, const QString &pdfYolu)
{
    const THazirRapor h = rapor.hazirla();
    h.pdfYaz(pdfYolu);
    return h.sayfaSayisi();
}

// Reads the layout by name, binds, and writes the PDF; binding errors throw before anything is
// written.
int raporPdf(const QString &rapor, const TRaporBaglama &baglama, const QString &pdfYolu)
{
    TRapor r(rapor);
    r.bagla(baglama);
    return raporPdf(r, pdfYolu);
}

// As above, but opens the preview instead of writing a file.
void raporOnizle(const QString &rapor, const TRaporBaglama &baglama)
{
    TRapor r(rapor);
    r.bagla(baglama);
    r.onizle();
}
