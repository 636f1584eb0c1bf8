/*
 * Paints the small icons of the search result grid and defines the grid's model. sutunlar builds
 * the full column list: its coded columns show icons from AramaSimge instead of text, and its
 * balance columns colour themselves by value. The three setters rebuild or patch that list, and
 * each reapplies the user's discount captions and icon size through ozellestirmeleriUygula. data
 * and headerData add the campaign row colour, bold fields and tooltips on top of TGridModel. The
 * cell hints come from ipucu, which reads raw field values through alan.
 */
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaKurallari.h"
#include "catalogue/TStok.h"
#include "server/Bicim.h"

#include <QPainter>
#include <QPainterPath>

namespace AramaSimge {

namespace {

QPixmap tuval(int boy = 14)
{
    QPixmap p(boy, boy);
    // The pixmap starts fully transparent so only the painted shape shows.
    p.fill(Qt::transparent);
    return p;
}

// The colour is the meaning: a disabled control (a display-only box) shows it unchanged instead
// of the style's grey, which would read as "Arayınız..".
QIcon renkKorur(const QPixmap &p)
{
    QIcon i;
    i.addPixmap(p, QIcon::Normal);
    i.addPixmap(p, QIcon::Disabled);
    return i;
}

QIcon yuvarlak(const QColor &renk, const QString &harf = {}, int boy = 14)
{
    QPixmap p = tuval(boy);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(renk.darker(140), 1));
    g.setBrush(renk);
    // The 1.5 px inset keeps the 1 px darker outline inside the pixmap.
    g.drawEllipse(QRectF(1.5, 1.5, boy - 3, boy - 3));
    // Without a letter the icon is a plain dot, as used by nokta and by the stock-state icons.
    if (!harf.isEmpty()) {
        QFont f = g.font();
        f.setPixelSize(9);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, harf);
    }
    g.end();
    return renkKorur(p);
}

QIcon kare(const QColor &renk, const QString &harf)
{
    QPixmap p = tuval();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(renk.darker(140), 1));
    g.setBrush(renk);
    // An 11 px square with 2 px rounded corners, with the letter centred over it in white bold 9
    // px type.
    g.drawRoundedRect(QRectF(1.5, 1.5, 11, 11), 2, 2);
    QFont f = g.font();
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, harf);
    g.end();
    return renkKorur(p);
}

} // namespace

QIcon nokta(const QColor &renk) { return yuvarlak(renk); }

QHash<QString, QIcon> stokDurumlari(bool buyuk)
{
    // The legend of the page uses the same colours.
    auto set = [](int boy) {
        return QHash<QString, QIcon>{
            {QStringLiteral("1VAR"), yuvarlak(QColor(0x2e, 0x9e, 0x4f), {}, boy)},
            {QStringLiteral("2KRT"), yuvarlak(QColor(0xf0, 0x9a, 0x1a), {}, boy)},
            {QStringLiteral("3YOL"), yuvarlak(QColor(0x2f, 0x7c, 0xc9), {}, boy)},
            {QStringLiteral("4SU"), yuvarlak(QColor(0x8a, 0x5c, 0xc0), {}, boy)},
            {QStringLiteral("3ARA"), yuvarlak(QColor(0x90, 0x90, 0x90), {}, boy)},
            {QStringLiteral("5YOK"), yuvarlak(QColor(0xd2, 0x3a, 0x2e), {}, boy)},
        };
    };
    // Each size is painted once, on the first call, and the same hashes are returned on every
    // later call.
    static const QHash<QString, QIcon> kucuk = set(14);
    static const QHash<QString, QIcon> iri = set(22);
    return buyuk ? iri : kucuk;
}

// Always uses the 14 px set; an unknown value yields a null QIcon from QHash::value.
QIcon stokDurumu(const QString &deger) { return stokDurumlari().value(deger); }

} // namespace AramaSimge

const QColor TAramaGridModel::BakiyeVar = QColor(121, 255, 121);
const QColor TAramaGridModel::BakiyeYok = QColor(255, 91, 91);

TAramaGridModel::TAramaGridModel(QObject *parent) : TGridModel(parent)
{
    // Starts with one icon for both equivalents values; setMuadilVarYok rebuilds the list when the
    // company setting is on.
    setColumns(sutunlar(false));
}

QVector<TGridColumn> TAramaGridModel::sutunlar(bool muadilVarYok)
{
    using namespace AramaSimge;
    const QString tam = QStringLiteral(",0.;-,0.");
    const QString para = QStringLiteral(",0.00;-,0.00");
    const QString tl = QStringLiteral(",0.00 TL;-,0.00 TL");
    // Builds an icon-only, centred column: a cell shows the icon mapped to its text value, and a
    // value missing from the hash shows no icon.
    auto simgeli = [](const QString &f, const QString &c, int w, QHash<QString, QIcon> icons, bool gorunur = true) {
        TGridColumn k{f, c, w};
        k.icons = std::move(icons);
        k.iconOnly = true;
        k.alignment = Qt::AlignCenter;
        k.visible = gorunur;
        return k;
    };
    auto bakiye = [&tam](const QString &f, const QString &c, bool gorunur) {
        TGridColumn k{f, c, 90, tam};
        k.visible = gorunur;
        // Drawn on green above 0, on red for 0, a negative or an empty value.
        auto var = [f](const TRecordSet &r, int row) {
            const QVariant v = r.cell(row, r.fieldIndex(f));
            return !v.isNull() && v.toString() != QString() && v.toDouble() > 0;
        };
        k.background = [f, var](const TRecordSet &r, int row) {
            // Without the field in the result the cell gets an invalid colour instead of the red
            // used for an empty balance.
            if (r.fieldIndex(f) < 0)
                return QColor();
            return var(r, row) ? BakiyeVar : BakiyeYok;
        };
        k.foreground = [f, var](const TRecordSet &r, int row) {
            if (r.fieldIndex(f) < 0)
                return QColor();
            return var(r, row) ? QColor(Qt::black) : QColor(Qt::white);
        };
        return k;
    };
    auto sayi = [](const QString &f, const QString &c, int w, const QString &fmt, bool gorunur = true) {
        TGridColumn k{f, c, w, fmt};
        k.visible = gorunur;
        return k;
    };
    const QIcon muadil1 = kare(QColor(0xc9, 0xa2, 0x27), QStringLiteral("M"));
    // With the setting on, value 2 (an equivalent not in stock, per ipucu) gets a grey M;
    // otherwise both values share the first icon.
    const QIcon muadil2 = muadilVarYok ? kare(QColor(0x9a, 0x9a, 0x9a), QStringLiteral("M")) : muadil1;
    TGridColumn birim{QStringLiteral("olcu_br1"), QStringLiteral("BİRİM"), 55};
    birim.alignment = Qt::AlignCenter;
    TGridColumn raf{QStringLiteral("raf_kodu"), QStringLiteral("Raf Kodu"), 80};
    raf.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // This is the grid's default column order. The discount and state columns are found by field,
    // not by position, but sizin_fiat's hint reads the column just left of it, so moving that
    // column changes its hint.
    return {
        simgeli(QStringLiteral("IMG"), QStringLiteral(" "), 42, {{QStringLiteral("1"), kare(QColor(0x3b, 0x6e, 0xa8), QStringLiteral("R"))}}),
        {QStringLiteral("stok_kodu"), QStringLiteral("STOK KODU"), 130},
        {QStringLiteral("stok_adi"), QStringLiteral("ÜRÜN ADI"), 260},
        simgeli(QStringLiteral("STOKNOT"), QStringLiteral("Not"), 34, {{QStringLiteral("1"), kare(QColor(0x6d, 0x6d, 0x6d), QStringLiteral("N"))}}),
        {QStringLiteral("uretici_kodu"), QStringLiteral("ORJİNAL KODU"), 120},
        {QStringLiteral("Marka"), QStringLiteral("TEDARİKÇİ"), 100},
        sayi(QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"), 100, {}, false),
        {QStringLiteral("arac_marka"), QStringLiteral("ARAÇ"), 90},
        simgeli(QStringLiteral("muadil"), QStringLiteral("MUADİL"), 70,
                {{QStringLiteral("1"), muadil1}, {QStringLiteral("2"), muadil2}}),
        simgeli(QStringLiteral("tamamlayici"), QStringLiteral("T"), 30,
                {{QStringLiteral("1"), kare(QColor(0x1f, 0x9e, 0x9a), QStringLiteral("T"))}}),
        simgeli(QStringLiteral("KMP_ACIKLAMA"), QStringLiteral("KMP"), 40,
                {{QStringLiteral("1"), kare(QColor(0x2e, 0x9e, 0x4f), QStringLiteral("K"))}}, false),
        birim,
        sayi(QStringLiteral("br1_payda"), QStringLiteral("MİN. SİP. ADET"), 70, {}),
        sayi(QStringLiteral("br2_payda"), QStringLiteral("KOLİ ADET"), 70, {}, false),
        simgeli(QStringLiteral("stok_durum"), QStringLiteral("STOK DURUMU"), 90, stokDurumlari()),
        simgeli(QStringLiteral("stok_durum1"), QStringLiteral(" "), 60, stokDurumlari(), false),
        simgeli(QStringLiteral("stok_durum2"), QStringLiteral(" "), 60, stokDurumlari(), false),
        sayi(QStringLiteral("GIRISMIK"), QStringLiteral("GİRİŞ"), 70, tam, false),
        sayi(QStringLiteral("CIKISMIK"), QStringLiteral("ÇIKIŞ"), 70, tam, false),
        bakiye(QStringLiteral("stok_bakiye"), QStringLiteral("STOK DURUMU"), false),
        bakiye(QStringLiteral("stok_bakiye1"), QStringLiteral(" "), false),
        bakiye(QStringLiteral("stok_bakiye2"), QStringLiteral(" "), false),
        simgeli(QStringLiteral("KAMPANYA"), QStringLiteral("KMP"), 40,
                {{QStringLiteral("1"), kare(QColor(0x2e, 0x9e, 0x4f), QStringLiteral("N"))},
                 {QStringLiteral("2"), kare(QColor(0xd9, 0x7a, 0x00), QStringLiteral("%"))}}),
        sayi(QStringLiteral("DOV_FIAT"), QStringLiteral("DÖVİZ FİYATI"), 90, para, false),
        sayi(QStringLiteral("DOVIZ_ACIKLAMA"), QStringLiteral("DÖVİZ TİPİ"), 70, {}, false),
        sayi(QStringLiteral("LISTE_FIAT"), QStringLiteral("LİSTE FİYATI"), 100, para),
        sayi(QStringLiteral("KAMPANYA_FIYATI"), QStringLiteral("KAMPANYA FIYATI"), 100, para, false),
        sayi(QStringLiteral("oran1"), QStringLiteral("İSK 1"), 50, tam, false),
        sayi(QStringLiteral("oran2"), QStringLiteral("İSK 2"), 50, tam, false),
        sayi(QStringLiteral("oran3"), QStringLiteral("İSK 3"), 50, tam, false),
        sayi(QStringLiteral("oran4"), QStringLiteral("İSK 4"), 50, tam, false),
        sayi(QStringLiteral("ORAN5"), QStringLiteral("İSK 5"), 50, tam, false),
        sayi(QStringLiteral("ORAN6"), QStringLiteral("İSK 6"), 50, tam, false),
        sayi(QStringLiteral("ORAN7"), QStringLiteral("İSK 7"), 50, tam, false),
        sayi(QStringLiteral("netmaliyet"), QStringLiteral("NET MALİYET"), 110, tl),
        sayi(QStringLiteral("KDVNETMALIYET"), QStringLiteral("KDV DAHİL NET MALİYET"), 130, tl),
        sayi(QStringLiteral("sizin_fiat"), QStringLiteral("SATIŞ FİYATINIZ"), 110, tl, false),
        raf,
    };
}

void TAramaGridModel::setMuadilVarYok(bool on)
{
    // ipucu also reads this flag, to word the equivalents hint.
    muadilVarYok = on;
    // The list is rebuilt from sutunlar rather than patched, because the equivalents icons are
    // fixed inside the column list; the captions and icon size are then laid back over it.
    QVector<TGridColumn> c = sutunlar(on);
    ozellestirmeleriUygula(c);
    setColumns(std::move(c));
    Q_EMIT muadilVarYokDegisti(on);
}

const QStringList &TAramaGridModel::iskontoAlanlari()
{
    // Spellings differ in case as the result fields do, and ozellestirmeleriUygula matches them
    // exactly.
    static const QStringList l = {QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"),
                                  QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                                  QStringLiteral("ORAN7")};
    return l;
}

void TAramaGridModel::ozellestirmeleriUygula(QVector<TGridColumn> &sutunlar) const
{
    const QStringList &alanlar = iskontoAlanlari();
    for (TGridColumn &c : sutunlar) {
        const int i = alanlar.indexOf(c.field);
        // Example: names {"Bayi", ""} give oran1 the caption "Bayi", and oran2 through ORAN7 the
        // captions "İSK 2" to "İSK 7".
        if (i >= 0)
            c.caption = i < m_iskAdlari.size() && !m_iskAdlari[i].isEmpty() ? m_iskAdlari[i]
                                                                            : QStringLiteral("İSK %1").arg(i + 1);
        // The prefix takes in stok_durum, stok_durum1 and stok_durum2, so all three state columns
        // switch size together.
        if (c.field.startsWith(QLatin1String("stok_durum")))
            c.icons = AramaSimge::stokDurumlari(m_buyukSimge);
    }
}

void TAramaGridModel::setIskontoAdlari(const QStringList &adlar)
{
    m_iskAdlari = adlar;
    // Patches the current columns, so the equivalents icons chosen by setMuadilVarYok stay as they
    // are.
    QVector<TGridColumn> c = columns();
    ozellestirmeleriUygula(c);
    setColumns(std::move(c));
}

void TAramaGridModel::setBuyukSimgeler(bool buyuk)
{
    m_buyukSimge = buyuk;
    QVector<TGridColumn> c = columns();
    ozellestirmeleriUygula(c);
    setColumns(std::move(c));
}

QVariant TAramaGridModel::alan(int row, const QString &field) const
{
    const TRecordSet &r = recordSet();
    const int c = r.fieldIndex(field);
    // Row bounds are checked here, so callers may pass any row; an absent field or an out-of-range
    // row gives an invalid QVariant.
    if (c < 0 || row < 0 || row >= r.recordCount())
        return {};
    return r.cell(row, c);
}

QVariant TAramaGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // An empty hint becomes an invalid QVariant, so no tooltip is shown.
    if (role == Qt::ToolTipRole) {
        const QString s = ipucu(index.row(), index.column());
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    if (role == Qt::BackgroundRole || role == Qt::FontRole) {
        // A colour or font the column itself defines wins; the defaults below only fill in what it
        // leaves unset.
        const QVariant v = TGridModel::data(index, role);
        if (v.isValid())
            return v;
        const QString f = columnAt(index.column()).field;
        if (role == Qt::FontRole) {
            // The VAT-included net cost is matched case-insensitively, while kalinAlanlar entries
            // must match the field's spelling exactly.
            if (f.compare(QLatin1String("KDVNETMALIYET"), Qt::CaseInsensitive) == 0 || kalinAlanlar.contains(f)) {
                QFont k;
                k.setBold(true);
                return k;
            }
            return {};
        }
        // The campaign colour covers every cell of a row with KAMPANYA above 0, including the
        // net-cost cell, which keeps its orange only on rows without a campaign.
        if (alan(index.row(), QStringLiteral("KAMPANYA")).toInt() > 0)
            return kampanyaRengi;
        if (f.compare(QLatin1String("KDVNETMALIYET"), Qt::CaseInsensitive) == 0)
            return QColor(255, 160, 66);
        return {};
    }
    return TGridModel::data(index, role);
}

QVariant TAramaGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only muadil and tamamlayici carry header tooltips; other columns return an invalid QVariant
    // here instead of the base class's value.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 0 && section < columnCount()) {
        const QString f = columnAt(section).field;
        if (f == QLatin1String("muadil"))
            return QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
        if (f == QLatin1String("tamamlayici"))
            return QStringLiteral("Tamamlayıcı Ürün");
        return {};
    }
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return columnAt(section).caption;
    // Every horizontal header is bold, whatever the section.
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        QFont k;
        k.setBold(true);
        return k;
    }
    return TGridModel::headerData(section, orientation, role);
}

QString TAramaGridModel::ipucu(int row, int visibleColumn) const
{
    if (row < 0 || row >= rowCount() || visibleColumn < 0 || visibleColumn >= columnCount())
        return {};
    const QString f = columnAt(visibleColumn).field;
    const QVariant v = alan(row, f);
    // Every branch below sits inside the try, so a throwing lookup, such as the note read through
    // the connection, ends in an empty hint.
    try {
        if (f == QLatin1String("stok_durum"))
            return AramaKurallari::stokDurumIpucu(v.toString());
        if (f == QLatin1String("stok_durum2"))
            return QStringLiteral("Temin süresi minumum 15 gündür");
        if (f == QLatin1String("KAMPANYA")) {
            const int k = v.toInt();
            return k == 1 ? QStringLiteral("Net Fiyat Kampanyası") : k == 2 ? QStringLiteral("Yüzde Kampanyası") : QString();
        }
        if (f == QLatin1String("muadil")) {
            const int m = v.toInt();
            if (m == 1)
                return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
            if (m == 2)
                return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
            return {};
        }
        if (f == QLatin1String("tamamlayici"))
            return v.toInt() > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
        if (f == QLatin1String("STOKNOT")) {
            // Without a connection, or when the row's note flag is not 1, no note is fetched.
            if (v.toInt() != 1 || !baglanti)
                return {};
            return StokNotGetir(*baglanti, alan(row, QStringLiteral("stok_kodu")).toString());
        }
        if (f == QLatin1String("LISTE_FIAT") || f == QLatin1String("KDVLILISTEFIAT")) {
            // setRecNo moves the cursor of this local TRecordSet so that fiyatIpucuSatiri reads
            // the hovered row.
            TRecordSet r = recordSet();
            r.setRecNo(row);
            const TFiyatIpucuSatiri satir = fiyatIpucuSatiri(r);
            // The condition-price hint needs both the flag and the stock object; if either is
            // missing, the plain list-price hint is used.
            const QString ip = selvikFiyatIpucu && stok
                                   ? SelvikListeFiyatiGetCellHint(*stok, alan(row, QStringLiteral("stok_kodu")).toString(),
                                                                  alan(row, QStringLiteral("KMP_FIAT")).toDouble(), satir)
                                   : ListeFiyatiIpucu(satir);
            // Carriage returns in the hint become line feeds so the tooltip breaks its lines.
            return QString(ip).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        if (f == QLatin1String("sizin_fiat") && visibleColumn > 0) {
            // The value shown is that of the visible column just left of sizin_fiat, formatted
            // with two decimals; if the result lacks that field, the hint is empty.
            const QVariant once = alan(row, columnAt(visibleColumn - 1).field);
            return once.isValid() ? Bicim::formatFloat(QStringLiteral("###,##0.00"), once.toDouble()) : QString();
        }
    } catch (...) {
        // A failing hint shows nothing.
    }
    return {};
}
