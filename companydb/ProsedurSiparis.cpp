// Order tracking of the embedded company database: ap_Siparis, ap_SiparisDetay,
// ap_BekleyenSiparis, and the order window's ap_SiparisDetayKalem and ap_GetPlasiyer.
//
// States (tb_siparis.onaylanmis): 'H' waiting, 'X' failed (text in HATAACK), 'E' transferred,
// 'S' deleted. The customer's "not approved" list holds the orders not yet in the ERP ('H' and
// 'X'); the approval list of the office is the same set over every customer.
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"

namespace {

// The states an "ONAY" value of the orders page stands for.
#define ONAY_KOSULU                                                                                                    \
    "((:ONAY = 'E' AND H.onaylanmis = 'E') OR (:ONAY <> 'E' AND H.onaylanmis IN ('H', 'X')))"

TProcedureResult cariVeOnay(TConnection &c, const TProcArgs &a, const QString &sql)
{
    const bool onayli = a.text(QStringLiteral("ONAY")).trimmed().toUpper() == QLatin1String("E");
    return kayitlar(c, sql,
                    {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()},
                     {QStringLiteral("ONAY"), onayli ? QStringLiteral("E") : QStringLiteral("H")}});
}

} // namespace

void siparisProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;

    p.add(QStringLiteral("ap_Siparis"), {"CARIKOD", "ONAY"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return cariVeOnay(c, a,
                        QStringLiteral("SELECT H.siparis_no, H.tarih, H.genel_toplam, H.siparis_not, H.entegre_no, "
                                       "H.onaylayan, H.aktaran AS AKTARAN, H.onay_tarih, H.siparis_yanit, "
                                       "H.onaylanmis AS ONAYLANMIS, H.muhasebe_onay, H.SEVKTIPI, H.SEVKFIRMA, "
                                       "H.brut_toplam, H.iskonto, H.kdv, H.HATAACK "
                                       "FROM tb_siparis H WHERE H.cari_kodu = :CARIKOD AND " ONAY_KOSULU
                                       " ORDER BY H.siparis_no DESC"));
    });

    p.add(QStringLiteral("ap_SiparisDetay"), {"CARIKOD", "ONAY"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return cariVeOnay(c, a,
                        QStringLiteral("SELECT D.siparis_no, D.SIRA, D.stok_kodu, IFNULL(S.STOK_ADI, '') AS stok_adi, "
                                       "IFNULL(S.URETICI_KODU, '') AS URETICI_KODU, D.KAYIT_ID, D.GONDEREN_ID, "
                                       "D.miktar, D.netfiyat AS net_fiat, D.nettoplam AS nettutar, "
                                       "D.kdvli_nettoplam AS kdvnettutar, D.inckeyno "
                                       "FROM tb_siparis H JOIN tb_siparisdetay D ON D.siparis_no = H.siparis_no "
                                       "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = D.stok_kodu "
                                       "WHERE H.cari_kodu = :CARIKOD AND " ONAY_KOSULU
                                       " ORDER BY D.siparis_no DESC, D.SIRA"));
    });

    // KILIT = 'H' leaves the locked orders out; any other value (or none) lists them too.
    // KILIT_SEBEP is the hint of the lock column: the reason and who locked it.
    p.add(QStringLiteral("ap_BekleyenSiparis"), {"KILIT"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        const bool kilitsiz = a.text(QStringLiteral("KILIT")).trimmed().toUpper() == QLatin1String("H");
        return kayitlar(
            c,
            QStringLiteral(
                "SELECT CASE WHEN H.kilitli = 'H' THEN '' ELSE H.kilit_aciklama || "
                "CASE WHEN H.kilit_kullanici = '' THEN '' ELSE ' (' || H.kilit_kullanici || ')' END END AS KILIT_SEBEP, "
                "H.siparis_no, H.tarih, H.SEVKTIPI, H.SEVKFIRMA, H.kilitli, H.cari_kodu, H.muhasebe_onay, "
                "IFNULL(C.CARI_ISIM, '') AS cari_isim, H.genel_toplam, H.siparis_not, H.onaylanmis AS ONAYLANMIS, "
                "H.HATAACK, H.kilit_sifre, H.kilit_aciklama AS KILIT_ACIKLAMA, H.kilit_kullanici "
                "FROM tb_siparis H LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = H.cari_kodu "
                "WHERE H.onaylanmis IN ('H', 'X') AND (:KILITSIZ = 0 OR H.kilitli = 'H') "
                "ORDER BY H.siparis_no"),
            {{QStringLiteral("KILITSIZ"), kilitsiz ? 1 : 0}});
    });

    // The order window's lines. The amounts follow the line's current quantity (a changed quantity
    // shows at once): tutar gross, iskonto_yapilmis_tutar the line's net (its net price, which
    // carries all seven rates and the extra discount, times the quantity) after the header's three
    // general discounts, kdv_tutar its VAT; each rounded to the cent as the order was saved.
    p.add(QStringLiteral("ap_SiparisDetayKalem"), {"siparis_no"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(
            c,
            QStringLiteral(
                "SELECT inckeyno, SIRA, stok_kodu, stok_adi, sp_not, marka, RAF_KODU, brutfiyat, miktar, "
                "genel_isk1, genel_isk2, genel_isk3, isk1, isk2, isk3, isk4, isk5, isk6, isk7, cep_isk, netfiyat, "
                "af_Kurus(netfiyat * miktar) AS nettoplam, stok_bakiye, br1_payda, KDV_ORANI, "
                "af_Kurus(brutfiyat * miktar) AS tutar, af_Kurus(af_Kurus(netfiyat * miktar) * genel) AS "
                "iskonto_yapilmis_tutar, af_Kurus(af_Kurus(af_Kurus(netfiyat * miktar) * genel) * KDV_ORANI / 100.0) AS "
                "kdv_tutar "
                "FROM (SELECT D.inckeyno, D.SIRA, D.stok_kodu, IFNULL(S.STOK_ADI, '') AS stok_adi, D.sp_not, "
                "IFNULL(S.MARKA, '') AS marka, IFNULL(S.RAF_KODU, '') AS RAF_KODU, D.brutfiyat, D.miktar, "
                "H.genel_isk1o AS genel_isk1, H.genel_isk2o AS genel_isk2, H.genel_isk3o AS genel_isk3, "
                "D.isk1, D.isk2, D.isk3, D.isk4, D.isk5, D.isk6, D.isk7, D.cep_isk, D.netfiyat, IFNULL(S.STOK_BAKIYE, 0) AS stok_bakiye, "
                "IFNULL(S.BR1_PAYDA, 1) AS br1_payda, D.kdv_orani AS KDV_ORANI, "
                "(1 - H.genel_isk1o / 100.0) * (1 - H.genel_isk2o / 100.0) * (1 - H.genel_isk3o / 100.0) AS genel "
                "FROM tb_siparisdetay D JOIN tb_siparis H ON H.siparis_no = D.siparis_no "
                "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = D.stok_kodu WHERE D.siparis_no = :NO) K "
                "ORDER BY SIRA, inckeyno"),
            {{QStringLiteral("NO"), a.integer(QStringLiteral("siparis_no"))}});
    });

    // The representatives an order may be written to in the ERP.
    p.add(QStringLiteral("ap_GetPlasiyer"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c,
                        QStringLiteral("SELECT KOD AS PLASIYER_KODU, ACIKLAMA AS PLASIYER_ACIKLAMA FROM TB_PLSKAYIT "
                                       "ORDER BY KOD"));
    });
}
