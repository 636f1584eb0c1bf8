/*
 * Defines the grid column lists of the finance pages. kolon takes the caption first and passes it
 * to gridKolonu in field-first order. Each list function returns a fresh vector, so callers can
 * adjust their copy.
 */
#include "finance/FinansKolonlari.h"

namespace FinansKolonlari {

TGridColumn kolon(const char *baslik, const char *alan, int en, const QString &bicim)
{
    // gridKolonu takes the field before the caption, the reverse of this function's own
    // parameters.
    return gridKolonu(alan, baslik, en, bicim);
}

QVector<TGridColumn> bekleyenEvrak()
{
    QVector<TGridColumn> k{kolon("Evrak Tipi", "EVRAK_TIPI", 80),
                           kolon("Evrak No", "EVRAKNO", 90),
                           kolon("Vade Tarihi", "VADETARIH", 90),
                           kolon("Asıl Borçlu", "ASIL_BORCLU", 160),
                           kolon("Tutar", "TUTAR", 100, Tutar),
                           kolon("Bankası / Düzenlendiği Yer", "EVRAK_BILGI", 180),
                           kolon("Ciro Tarihi", "CIRO_TARIH", 90),
                           kolon("Ciro Edilen", "CIRO_ISIM", 160),
                           kolon("Seri No", "SERINO", 90)};
    // Index 4 is the "Tutar" column, the fifth entry above, so reordering the list must move this
    // index too.
    k[4].footer = TFooterKind::Sum;
    // The footer total is shown with thousands grouping and two decimals, separate from the cell
    // format Tutar.
    k[4].footerFormat = QStringLiteral("###,##0.00");
    return k;
}

QVector<TGridColumn> posMakbuz()
{
    // The amount column shows KOMISYONLUTUTAR under the plain caption "Tutar".
    return {kolon("İşlem Tarihi", "ISLEMTARIHI", 130),       kolon("Banka Adı", "BANKAADI", 140),
            kolon("Taksit Sayısı", "TAKSITSAYISI", 90),      kolon("Kart Sahibi", "KARTUZERINDEKIISIM", 160),
            kolon("Provizyon No", "ONAYKODU", 100),          kolon("İşlem No", "ISLEMNO", 100),
            kolon("Tutar", "KOMISYONLUTUTAR", 110, Tutar)};
}

QVector<TGridColumn> babs()
{
    return {kolon("Cari Kodu", "CARI_KODU", 100),     kolon("Cari İsim", "CARI_ISIM", 240),
            kolon("Veri Dairesi", "vergi_dairesi", 130), kolon("Vergi No", "vergi_no", 100),
            kolon("Ay", "AY", 70),                     kolon("Belge Adedi", "BELGE_ADEDI", 90),
            kolon("Tip", "TIP", 50),                   kolon("Toplam", "NETTOPLAM", 120, Tutar)};
}

QVector<TGridColumn> bankaHesaplari()
{
    // None of these columns has a format, so every value is shown as it arrives.
    return {kolon("Banka Adı", "banka_adi", 140), kolon("Şubesi", "subesi", 140), kolon("Hesap No", "hesap_no", 120),
            kolon("IBAN No", "iban_no", 260), kolon("Açıklama", "aciklama", 200)};
}

} // namespace FinansKolonlari
