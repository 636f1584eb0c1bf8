#include "orders/SiparisDetay.h"

#include "server/Connection.h"
#include "server/Query.h"
#include "server/Tutar.h"

#include <cmath>

namespace SiparisDetay {

namespace {

const QString BaslikSql = QStringLiteral(
    "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
    "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis."
    "kosul_kodu,ISNAKLIYE,\n"
    "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,\n"
    "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as "
    "aratoplam,\n"
    "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
    "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
    "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod");

// The three sums of the lines; the general factor G is a bound value.
const QString ToplamSql = QStringLiteral(
    "SELECT sum(brutfiyat*miktar) as Bruttutar,\n"
    "sum(miktar * brutfiyat * (1-(:G)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) "
    "as iskonto,\n"
    "sum(miktar * brutfiyat * (:G)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*"
    "(kdv_orani/100)) as kdv,\n"
    "sum(miktar * brutfiyat * (1-(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as "
    "satiriskonto\n"
    " from tb_siparisdetay\n"
    "WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no");

double sayi(const TRecordSet &rs, const char *alan)
{
    return rs.isEmpty() ? 0.0 : Deger::toFloat(rs.value(QString::fromLatin1(alan)));
}

} // namespace

TRecordSet baslik(TConnection &conn, qint64 siparisNo)
{
    return openQuery(conn, BaslikSql, {{QStringLiteral("siparis_no"), siparisNo}});
}

TRecordSet kalemler(TConnection &conn, qint64 siparisNo)
{
    return openQuery(conn, QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "),
                     {{QStringLiteral("siparis_no"), siparisNo}});
}

TRecordSet plasiyerler(TConnection &conn) { return openQuery(conn, QStringLiteral("EXEC ap_GetPlasiyer")); }

TBakiye bakiye(TConnection &conn, const QString &kayitCariKodu)
{
    const TRecordSet rs = openQuery(conn,
                                    QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC \n"
                                                   ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK \n"
                                                   " from tblcahar where cari_kod=:cari_kod"),
                                    {{QStringLiteral("cari_kod"), kayitCariKodu}});
    TBakiye b;
    if (rs.isEmpty())
        return b;
    b.borc = Tutar::kurus(sayi(rs, "TBORC"));
    b.alacak = Tutar::kurus(sayi(rs, "TALACAK"));
    b.bakiye = Tutar::kurus(std::fabs(b.borc - b.alacak));
    return b;
}

QString puanHarfi(double m)
{
    if (m <= 0)
        return QStringLiteral("H");
    if (m <= 5)
        return QStringLiteral("G");
    if (m <= 10)
        return QStringLiteral("F");
    if (m <= 15)
        return QStringLiteral("E");
    if (m <= 20)
        return QStringLiteral("D");
    if (m <= 25)
        return QStringLiteral("C");
    if (m <= 30)
        return QStringLiteral("B");
    return QStringLiteral("A");
}

std::optional<QString> puan(TConnection &conn, qint64 siparisNo)
{
    const TRecordSet rs = openQuery(
        conn,
        QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from "
                       "tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no \n"
                       "   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"),
        {{QStringLiteral("siparis_no"), siparisNo}});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("nettoplam")))
        return std::nullopt;
    const double net = sayi(rs, "nettoplam");
    const double alis = sayi(rs, "alistoplam");
    if (Tutar::sifir(net))
        return QStringLiteral("H");
    // The margin at the cent of its amounts, so 5 % of 1000 is 5 and not 4.999...
    const double marj = double(Tutar::kurusSayisi(net) - Tutar::kurusSayisi(alis)) * 100.0 /
                        double(Tutar::kurusSayisi(net));
    return puanHarfi(std::round(marj * 1e9) / 1e9);
}

void genelIskontolar(double n, double o1, double o2, double o3, TToplamlar &t)
{
    t.genelIsk1t = Tutar::kurus(o1 / 100.0 * n);
    t.genelIsk2t = Tutar::kurus(o2 / 100.0 * (n - t.genelIsk1t));
    t.genelIsk3t = Tutar::kurus(o3 / 100.0 * (n - t.genelIsk1t - t.genelIsk2t));
}

TToplamlar toplamlariYenile(TConnection &conn, qint64 siparisNo, const QString &cariKodu, double o1, double o2,
                            double o3)
{
    const double g = (1 - o1 / 100.0) * (1 - o2 / 100.0) * (1 - o3 / 100.0);
    const TRecordSet rs = openQuery(conn, ToplamSql,
                                    {{QStringLiteral("G"), g},
                                     {QStringLiteral("cari_kodu"), cariKodu},
                                     {QStringLiteral("siparis_no"), siparisNo}});
    TToplamlar t;
    t.brut = Tutar::kurus(sayi(rs, "Bruttutar"));
    t.iskonto = Tutar::kurus(sayi(rs, "iskonto"));
    t.kdv = Tutar::kurus(sayi(rs, "kdv"));
    t.genelToplam = Tutar::kurus(t.brut - t.iskonto + t.kdv);
    genelIskontolar(t.brut - Tutar::kurus(sayi(rs, "satiriskonto")), o1, o2, o3, t);
    executeSql(conn,
               QStringLiteral("UPDATE tb_siparis SET brut_toplam = :brut, iskonto = :iskonto, kdv = :kdv, "
                              "genel_toplam = :genel, genel_isk1t = :g1, genel_isk2t = :g2, genel_isk3t = :g3 "
                              "WHERE siparis_no = :siparis_no"),
               {{QStringLiteral("brut"), t.brut},
                {QStringLiteral("iskonto"), t.iskonto},
                {QStringLiteral("kdv"), t.kdv},
                {QStringLiteral("genel"), t.genelToplam},
                {QStringLiteral("g1"), t.genelIsk1t},
                {QStringLiteral("g2"), t.genelIsk2t},
                {QStringLiteral("g3"), t.genelIsk3t},
                {QStringLiteral("siparis_no"), siparisNo}});
    return t;
}

bool muhasebeOnayla(TConnection &conn, qint64 siparisNo, const QString &kullanici)
{
    return executeSql(conn,
                      QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where "
                                     "siparis_no=:siparis_no"),
                      {{QStringLiteral("onaylayan"), kullanici}, {QStringLiteral("siparis_no"), siparisNo}}) > 0;
}

bool siparisiSil(TConnection &conn, qint64 siparisNo, const QString &kullanici)
{
    // Only a waiting order: one another user transferred meanwhile keeps its state.
    return executeSql(conn,
                      QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() "
                                     "where siparis_no=:siparis_no and onaylanmis in ('H','X')"),
                      {{QStringLiteral("ONAYLAYAN"), kullanici}, {QStringLiteral("siparis_no"), siparisNo}}) > 0;
}

bool satirSil(TConnection &conn, qint64 inckeyno, qint64 siparisNo, const QString &cariKodu, double o1, double o2,
              double o3)
{
    TTransaction islem(conn);
    const bool silindi = executeSql(conn, QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"),
                                    {{QStringLiteral("inckeyno"), inckeyno}}) > 0;
    toplamlariYenile(conn, siparisNo, cariKodu, o1, o2, o3);
    islem.commit();
    return silindi;
}

bool miktarGuncelle(TConnection &conn, qint64 inckeyno, double miktar, qint64 siparisNo, const QString &cariKodu,
                    double o1, double o2, double o3)
{
    TTransaction islem(conn);
    const bool guncellendi =
        executeSql(conn, QStringLiteral("update  tb_siparisdetay set\n     miktar=:miktar\nwhere \n    inckeyno =:inckeyno"),
                   {{QStringLiteral("miktar"), miktar}, {QStringLiteral("inckeyno"), inckeyno}}) > 0;
    if (guncellendi) {
        // The line's own amounts follow its quantity, as the order save wrote them.
        const TRecordSet s = openQuery(conn,
                                       QStringLiteral("SELECT brutfiyat, netfiyat, kdv_orani FROM tb_siparisdetay "
                                                      "WHERE inckeyno = :inckeyno"),
                                       {{QStringLiteral("inckeyno"), inckeyno}});
        const double net = Tutar::kurus(sayi(s, "netfiyat") * miktar);
        const double kdv = Tutar::kurus(net * sayi(s, "kdv_orani") / 100.0);
        executeSql(conn,
                   QStringLiteral("UPDATE tb_siparisdetay SET tutar = :tutar, nettoplam = :net, kdv_tutar = :kdv, "
                                  "kdvli_nettoplam = :kdvli WHERE inckeyno = :inckeyno"),
                   {{QStringLiteral("tutar"), Tutar::kurus(sayi(s, "brutfiyat") * miktar)},
                    {QStringLiteral("net"), net},
                    {QStringLiteral("kdv"), kdv},
                    {QStringLiteral("kdvli"), Tutar::kurus(net + kdv)},
                    {QStringLiteral("inckeyno"), inckeyno}});
    }
    toplamlariYenile(conn, siparisNo, cariKodu, o1, o2, o3);
    islem.commit();
    return guncellendi;
}

QString subeParametresiSql(int subeKodu)
{
    return QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =") +
           QString::number(subeKodu);
}

} // namespace SiparisDetay
