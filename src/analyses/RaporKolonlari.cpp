/*
 * Builds the column sets of several report grids as TGridColumn vectors. Each set is a fixed
 * field, caption and width list; money columns share one format, and chosen columns get a summed
 * footer captioned "Toplam". urunKolonlari varies its set by its arguments: the list's own column
 * shows either status icons or an integer format, and a previous-price column is added on request.
 */
#include "analyses/RaporKolonlari.h"
#include "catalogue/TAramaGrid.h"

#include <QApplication>
#include <QStyle>

namespace {

// Takes the caption before the field name and passes them to gridKolonu the other way round, field
// first, so callers here write kolon(caption, field, width).
TGridColumn kolon(const char *baslik, const char *alan, int genislik, const QString &bicim = QString())
{
    return gridKolonu(alan, baslik, genislik, bicim);
}

const QString Para = QStringLiteral(",0.00 TL;-,0.00 TL");

// Turns a column into a summed footer; because footerCaption is set, the footer line of
// TAnalizListesi shows it as "Toplam: <sum>".
void toplam(TGridColumn &k)
{
    k.footer = TFooterKind::Sum;
    k.footerFormat = QStringLiteral("#,###.##");
    k.footerCaption = QStringLiteral("Toplam");
}

} // namespace

QVector<TGridColumn> primKolonlari()
{
    QVector<TGridColumn> k{kolon("Tipi", "TIPI", 100),           kolon("Belge No", "BELGE_NO", 100),
                           kolon("Tarih", "TARIH", 100),         kolon("Cari Kod", "CARI_KOD", 100),
                           kolon("Cari İsim", "CARI_ISIM", 250), kolon("Açıklama", "ACIKLAMA", 150),
                           kolon("Tutar", "TUTAR", 100, Para),   kolon("Prim", "PRIM", 100, Para)};
    // Indexes 6 and 7 are Tutar and Prim in the list above; inserting a column before them would
    // move the sums onto other columns.
    toplam(k[6]);
    toplam(k[7]);
    return k;
}

QVector<TGridColumn> sanalPosKolonlari()
{
    QVector<TGridColumn> k{kolon("Cari Kod", "cari_kod", 100),      kolon("Cari İsim", "cari_isim", 300),
                           kolon("Plasiyer", "PLASIYER_KODU", 100), kolon("Tarih", "ISLEMTARIHI", 140),
                           kolon("Banka", "BANKAADI", 120),         kolon("Taksit", "TAKSITSAYISI", 40),
                           kolon("Kart Sahibi", "KARTUZERINDEKIISIM", 100), kolon("3D", "IS3D", 40),
                           kolon("Tutar", "TUTAR", 80, Para)};
    toplam(k.last());
    return k;
}

QVector<TGridColumn> urunKolonlari(const QString &ozelAlan, const QString &ozelBaslik, bool oncekiFiyat,
                                   const QString &ureticiAlani)
{
    const QString fiyat = QStringLiteral(",0.00;-,0.00");
    TGridColumn resim{QStringLiteral("IMG"), QStringLiteral("Resim"), 45};
    // The picture column comes first; TAnalizListesi::satirIstegi treats a double click on view
    // column 0 of a row whose IMG is "1" as a picture request.
    resim.icons = {{QStringLiteral("1"), QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView)}};
    resim.iconOnly = true;
    resim.alignment = Qt::AlignCenter;
    TGridColumn ozel{ozelAlan, ozelBaslik, 90};
    // The comparison ignores case, so "STOK_DURUM" also gets the stock-status icons instead of the
    // integer format.
    if (ozelAlan.compare(QLatin1String("stok_durum"), Qt::CaseInsensitive) == 0) {
        ozel.icons = AramaSimge::stokDurumlari();
        ozel.iconOnly = true;
        ozel.alignment = Qt::AlignCenter;
    } else {
        ozel.format = QStringLiteral(",0.;-,0.");
    }
    QVector<TGridColumn> k{resim,
                           {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120},
                           {QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), 300},
                           {ureticiAlani, QStringLiteral("Üretici Kodu"), 120},
                           ozel,
                           {QStringLiteral("marka"), QStringLiteral("Marka"), 100},
                           {QStringLiteral("arac_marka"), QStringLiteral("Araç"), 100}};
    if (oncekiFiyat)
        k.append({QStringLiteral("FIAT1"), QStringLiteral("Önceki Fiyat"), 100, fiyat});
    k.append({QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı "), 100, fiyat});
    return k;
}

QVector<TGridColumn> markaKolonlari()
{
    QVector<TGridColumn> k{kolon("MARKA", "marka", 200), kolon("SATIŞ TUTARI", "satis_tutari", 140, QStringLiteral(",0.00;-,0.00"))};
    toplam(k[1]);
    return k;
}
