#include "analyses/RaporKolonlari.h"

namespace {

TGridColumn kolon(const char *baslik, const char *alan, int genislik, const QString &bicim = QString())
{
    TGridColumn k;
    k.caption = QString::fromUtf8(baslik);
    k.field = QString::fromLatin1(alan);
    k.width = genislik;
    k.format = bicim;
    return k;
}

const QString Para = QStringLiteral(",0.00 TL;-,0.00 TL");

void toplam(TGridColumn &k)
{
    k.footer = TFooterKind::Sum;
    k.footerFormat = QStringLiteral("#,###.##");
}

} // namespace

QVector<TGridColumn> primKolonlari()
{
    QVector<TGridColumn> k{kolon("Tipi", "TIPI", 100),           kolon("Belge No", "BELGE_NO", 100),
                           kolon("Tarih", "TARIH", 100),         kolon("Cari Kod", "CARI_KOD", 100),
                           kolon("Cari İsim", "CARI_ISIM", 250), kolon("Açıklama", "ACIKLAMA", 150),
                           kolon("Tutar", "TUTAR", 100, Para),   kolon("Prim", "PRIM", 100, Para)};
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
