/*
 * Holds the search page's rules: whether any criterion is set, how the criteria map to the search
 * procedure's parameters, and the texts built from a search. aramaHazirla fills a query from the
 * criteria and the user, with group values from grupParametreleri. kisitMetni writes the summary
 * that aramaKaydet logs to TB_ARAMA. The remaining functions turn a result into counts and
 * messages, and TAramaGecmisi keeps a fixed-size list of recent criteria that geri walks
 * backwards.
 */
#include "catalogue/TAramaKurallari.h"
#include "session/TProgramUser.h"
#include "server/KolonGenislikleri.h"
#include "server/Query.h"

#include <QLocale>

namespace AramaKurallari {

bool kriterVar(const TAramaKriteri &k)
{
    // The group index fields are not checked; a chosen group counts through its text, and a stock
    // state counts through durumIndex below.
    for (const QString *s : {&k.metin, &k.anaMetin, &k.alt1Metin, &k.alt2Metin, &k.marka, &k.aracModel, &k.grupKodu,
                             &k.orjinalKodu, &k.aracMarka, &k.muadil, &k.tamamlayici})
        if (!s->isEmpty())
            return true;
    return k.durumIndex >= 0 || k.kampanya || k.yeni || k.ldYedek;
}

TAramaGrupParametreleri grupParametreleri(const TAramaKriteri &k, const QString &sirket)
{
    // Each group parameter stays empty unless its list has a selection; for example, main value
    // "10" at index 2 gives ANAGRUP "10%".
    TAramaGrupParametreleri p;
    // The first main-group item stands for every group.
    if (k.anaIndex > 0)
        p.anaGrup = k.anaDeger + QLatin1Char('%');
    if (k.alt1Index >= 0)
        p.altGrup1 = k.alt1Deger;
    if (k.alt2Index >= 0)
        p.altGrup2 = k.alt2Deger;
    if (k.durumIndex >= 0)
        p.stokDurum = k.durumDeger;
    // Two company profiles reuse the main and first sub-group parameters for the original-code and
    // group-code boxes, overwriting the lists' choice. A third sends MOTOR as ALTGRUP2 when
    // ldYedek is set, and empty otherwise.
    if (sirket == QLatin1String("Dorvin") || sirket == QLatin1String("velkaro")) {
        p.anaGrup = k.orjinalKodu;
        p.altGrup1 = k.grupKodu;
    } else if (sirket == QLatin1String("Ostrem")) {
        p.altGrup2 = k.ldYedek ? QStringLiteral("MOTOR") : QString();
    }
    return p;
}

QString aramaSql(const QString &prosedur)
{
    // The procedure name is spliced in, followed by fourteen named parameters that aramaHazirla
    // binds by name.
    return QStringLiteral("EXEC ") + prosedur +
           QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                          ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
}

void aramaHazirla(TQuery &q, const QString &prosedur, const TAramaKriteri &k, const QString &sirket,
                  const TProgramUser &user)
{
    const TAramaGrupParametreleri g = grupParametreleri(k, sirket);
    // Each search reuses the query: it is cleared, then given the statement and every parameter.
    q.clear();
    q.setSql(aramaSql(prosedur));
    q.setParam(QStringLiteral("METIN"), k.metin);
    q.setParam(QStringLiteral("MARKA"), k.marka);
    q.setParam(QStringLiteral("CARIKOD"), user.CariKodu);
    q.setParam(QStringLiteral("ANAGRUP"), g.anaGrup);
    q.setParam(QStringLiteral("ALTGRUP1"), g.altGrup1);
    q.setParam(QStringLiteral("ALTGRUP2"), g.altGrup2);
    q.setParam(QStringLiteral("ARACMARKA"), k.aracMarka);
    q.setParam(QStringLiteral("ARACMODEL"), k.aracModel);
    q.setParam(QStringLiteral("MUADIL"), k.muadil);
    q.setParam(QStringLiteral("TAMAMLAYICI"), k.tamamlayici);
    q.setParam(QStringLiteral("STOKDURUM"), g.stokDurum);
    q.setParam(QStringLiteral("KMP"), k.kampanya);
    q.setParam(QStringLiteral("YENI"), k.yeni);
    q.setParam(QStringLiteral("ISPLASIYER"), user.temsilciMi());
}

QString kisitMetni(const TAramaKriteri &k)
{
    QString s;
    auto ekle = [&s](const char *etiket, const QString &deger) {
        if (!deger.isEmpty())
            s += QString::fromUtf8(etiket) + QStringLiteral("->{") + deger + QStringLiteral("} ");
    };
    // Each set criterion adds "[Label]->{value} " in the fixed order below: text "fren" with
    // supplier "X" gives "[Hızlı Arama]->{fren} [Tedarikçi]->{X} ".
    ekle("[Hızlı Arama]", k.metin);
    ekle("[Araç Marka]", k.aracMarka);
    ekle("[Araç Model]", k.aracModel);
    // Index 0 of the state list is not logged, while grupParametreleri sends a state from index 0
    // up.
    if (k.durumIndex > 0)
        ekle("[Stok Durumu]", k.durumAciklama);
    ekle("[Tedarikçi]", k.marka);
    ekle("[Ana Ürün Grubu]", k.anaMetin);
    ekle("[Alt Ürün Grubu 1]", k.alt1Metin);
    ekle("[Alt Ürün Grubu 2]", k.alt2Metin);
    if (k.kampanya)
        s += QStringLiteral("[Kampanya]->{x} ");
    if (k.yeni)
        s += QStringLiteral("[Yeni]->{x} ");
    ekle("[Muadil]", k.muadil);
    ekle("[Orjinal Kodu]", k.orjinalKodu);
    ekle("[Grup Kodu]", k.grupKodu);
    return s;
}

QString bulunamadiMesaji(const TAramaKriteri &k)
{
    QString s;
    if (!k.marka.isEmpty())
        s += k.marka + QStringLiteral(" Markalı ");
    if (k.kampanya)
        s += QStringLiteral(" Kampanyalı ");
    if (k.yeni)
        s += QStringLiteral(" Yeni ");
    if (!k.metin.isEmpty())
        s += QLatin1Char(' ') + k.metin + QStringLiteral(" aramalı ");
    // The ending is added only when something was written, so a search with none of these four
    // criteria gets an empty message.
    if (!s.isEmpty())
        s += QStringLiteral(" ürün bulunamadı.. ");
    return s;
}

qint64 toplamKayit(const TRecordSet &r)
{
    const int f = r.fieldIndex(QStringLiteral("TOPLAM_KAYIT"));
    // TOPLAM_KAYIT is read from the first row and is never taken below the rows actually returned:
    // 0 with 500 rows gives 500.
    if (f < 0 || r.isEmpty())
        return r.recordCount();
    return qMax<qint64>(r.cell(0, f).toLongLong(), r.recordCount());
}

QString kayitSiniriMetni(int gosterilen, qint64 toplam)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString ilk = QStringLiteral("İlk %1 kayıt gösteriliyor").arg(tr.toString(gosterilen));
    // With a known larger total the text reads "İlk 1.000 kayıt gösteriliyor (toplam 2.345)";
    // otherwise it only says that more exist.
    return toplam > gosterilen ? ilk + QStringLiteral(" (toplam %1)").arg(tr.toString(toplam))
                               : ilk + QStringLiteral(" (daha fazlası var)");
}

void aramaKaydet(TConnection &conn, const TProgramUser &user, const QString &kisit, int sonuc, double aktifSure)
{
    // Representatives are logged under their salesman code and others under their customer code;
    // the summary is cut to the column's width before the insert.
    executeSql(conn,
               QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) "
                              "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
               {{QStringLiteral("KULLID"), user.temsilciMi() ? user.PlasiyerKodu : user.CariKodu},
                {QStringLiteral("TERMINALNO"), user.TerninalNo},
                {QStringLiteral("KISIT1"), kolonaSigdir(KolonGenisligi::AramaKisiti, kisit)},
                {QStringLiteral("SONUC"), sonuc},
                {QStringLiteral("AKTIFSURE"), aktifSure}});
}

QString stokDurumIpucu(const QString &deger)
{
    if (deger == QLatin1String("1VAR"))
        return QStringLiteral("Stok Var");
    if (deger == QLatin1String("5YOK"))
        return QStringLiteral("Stok Yok");
    if (deger == QLatin1String("2KRT"))
        return QStringLiteral("Stok Kritik Miktarda");
    if (deger == QLatin1String("3YOL"))
        return QStringLiteral("Stok Tedarik Sürecinde");
    if (deger == QLatin1String("4SU"))
        return QStringLiteral("Sipariş Üzerine Getirtilir.");
    if (deger == QLatin1String("3ARA"))
        return QStringLiteral("Arayınız..");
    // Any other value, including an empty one, gives no hint.
    return {};
}

} // namespace AramaKurallari

void TAramaGecmisi::ekle(const Kayit &k)
{
    // Shifts every entry one place toward the front, dropping the oldest at index 0, so the newest
    // always sits at Boyut - 1.
    for (int i = 0; i < Boyut - 1; ++i)
        m_kayitlar[std::size_t(i)] = m_kayitlar[std::size_t(i + 1)];
    m_kayitlar[Boyut - 1] = k;
}

const TAramaGecmisi::Kayit &TAramaGecmisi::geri()
{
    // Steps the cursor back one place, wrapping from 0 to the last slot, and returns that entry;
    // ekle does not move the cursor.
    m_imlec = m_imlec == 0 ? Boyut - 1 : m_imlec - 1;
    return m_kayitlar[std::size_t(m_imlec)];
}

TAramaGecmisi::Kayit TAramaGecmisi::kriterden(const TAramaKriteri &k)
{
    // This uses positional initialisation, so the order here must match Kayit's member order.
    return {k.metin, k.kampanya, k.yeni, k.durumIndex, k.marka, k.aracMarka, k.aracModel, k.orjinalKodu, k.grupKodu};
}
