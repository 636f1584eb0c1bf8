// Sales analyses and product lists of the embedded company database, computed from the ERP's
// movements and documents:
//
// - deliveries: outgoing lines (STHAR_GCKOD 'C') of sales invoices and waybills (FTIRSIP '1'/'3');
//   what comes back on them (incoming lines of the same documents, return invoices TIPI 4)
//   counts against them. Amounts are quantity × net price (STHAR_NF).
// - arrivals: incoming lines of purchase invoices and waybills (FTIRSIP '2'/'4').
// - open order lines: TBLSIPATRA lines still open (STHAR_HTUR 'H'); '6' customer orders,
//   '7' orders to suppliers; the rest to deliver is STHAR_GCMIK − FIRMA_DOVTUT.
// - collections: credit rows of TBLCAHAR with HAREKET_TURU 'A'; the first two letters of the
//   document number give the kind (CK cheque, SN note, NK cash, HV transfer, KK card).
// - best sellers, idle stock and critical stock read the per-item summary TB_STOK_HAREKET_OZET,
//   the brand analyses over months the monthly summary TB_SATIS_MARKA_OZET; triggers keep both
//   in step with TBLSTHAR.
//
// Month parameters are months of the current year. A representative parameter that is NULL or
// empty means every representative, except for the commission, which needs one.
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QDate>

#include <algorithm>

namespace {

const QString IsoGun = QStringLiteral("yyyy-MM-dd 00:00:00");

// A date argument as the first moment of its day; an empty one is today.
QString gunBasi(const QVariant &v)
{
    QDate d = Deger::toDateTime(v).date();
    if (!d.isValid())
        d = Saat::bugun();
    return d.toString(IsoGun);
}

// The first moment after the day of a date argument (the end of a whole-day range).
QString gunSonu(const QVariant &v)
{
    QDate d = Deger::toDateTime(v).date();
    if (!d.isValid())
        d = Saat::bugun();
    return d.addDays(1).toString(IsoGun);
}

// Months of the current year: [first day of the start month, first day after the end month).
std::pair<QString, QString> aylar(const TProcArgs &a, const QString &bas, const QString &bit)
{
    const int yil = Saat::bugun().year();
    const int b = int(std::clamp<qint64>(a.integer(bas), 1, 12));
    const int e = int(std::clamp<qint64>(a.integer(bit), 1, 12));
    return {QDate(yil, b, 1).toString(IsoGun), QDate(yil, e, 1).addMonths(1).toString(IsoGun)};
}

// The columns every product list shows; `ozel` is the list's own column(s).
QString urunKolonlari(const QString &ozel, const QString &ureticiAdi = QStringLiteral("URETICI_KODU"))
{
    return QStringLiteral("CASE WHEN S.IMG <> 0 THEN '1' ELSE '0' END AS IMG, S.STOK_KODU AS stok_kodu, "
                          "S.STOK_ADI AS stok_adi, S.URETICI_KODU AS %2, %1, S.MARKA AS marka, "
                          "S.ARAC_MARKA AS arac_marka, "
                          "CASE WHEN S.KAMPANYA = 1 THEN S.KMP_FIAT ELSE S.SATIS_FIAT1 * IFNULL(C.CARICARPAN, 1) END "
                          "AS LISTE_FIAT")
        .arg(ozel, ureticiAdi);
}

const QString CariFiyati = QStringLiteral(" LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = :CARIKOD ");

// Signed quantity of a delivery line: out is a sale, in is a return.
#define ISARETLI_MIKTAR "(CASE WHEN H.STHAR_GCKOD = 'C' THEN H.STHAR_GCMIK ELSE -H.STHAR_GCMIK END)"
#define TESLIMAT "H.STHAR_FTIRSIP IN ('1', '3')"

QString plasiyer(const TProcArgs &a, const QString &ad = QStringLiteral("PLASIYERKODU"))
{
    return a.isNull(ad) ? QString() : a.text(ad).trimmed();
}

// Open lines of customer orders with what is left to deliver; `kosul` keeps ready or not ready.
QString sevkListesi(const QString &kolonlar, const QString &kosul)
{
    return QStringLiteral(
               "WITH KALAN AS (SELECT T.*, T.STHAR_GCMIK - T.FIRMA_DOVTUT AS KALAN FROM TBLSIPATRA T "
               "WHERE T.STHAR_FTIRSIP = '6' AND T.STHAR_HTUR = 'H' AND T.STHAR_GCMIK - T.FIRMA_DOVTUT > 0), "
               "SATICI AS (SELECT STOK_KODU, SUM(STHAR_GCMIK - FIRMA_DOVTUT) AS MIKTAR FROM TBLSIPATRA "
               "WHERE STHAR_FTIRSIP = '7' AND STHAR_HTUR = 'H' GROUP BY STOK_KODU) "
               "SELECT IFNULL(C.BOLGE_KODU, '') AS kod1, IFNULL(C.PLASIYER_KODU, '') AS PLASIYER_KODU, "
               "IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, K.FISNO AS fisno, IFNULL(M.TARIH, K.STHAR_TARIH) AS TARIH, "
               "K.STOK_KODU, IFNULL(S.STOK_ADI, '') AS STOK_ADI, IFNULL(S.URETICI_KODU, '') AS URETICI_KODU, "
               "IFNULL(S.GRUP_KODU, '') AS GRUP_KODU, IFNULL(S.KOD_1, '') AS KOD_1, IFNULL(S.KOD_2, '') AS KOD_2, "
               "IFNULL(S.ARAC_MARKA, '') AS KOD_3, %1, K.STHAR_GCMIK AS miktar, K.FIRMA_DOVTUT AS TESLIMMIK, "
               "K.KALAN AS KALANMIK, ROUND(K.KALAN * K.STHAR_NF, 2) AS kalantutar, K.STHAR_CARIKOD AS cari_kod "
               "FROM KALAN K LEFT JOIN TBLSIPAMAS M ON M.FTIRSIP = '6' AND M.FATIRS_NO = K.FISNO "
               "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = K.STOK_KODU "
               "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = K.STHAR_CARIKOD "
               "LEFT JOIN SATICI SS ON SS.STOK_KODU = K.STOK_KODU "
               "WHERE %2 ORDER BY kod1, PLASIYER_KODU, CARI_ISIM, K.FISNO, K.STRA_SIPKONT, K.STOK_KODU")
        .arg(kolonlar, kosul);
}

} // namespace

void analizProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;

    // Items that came in between two days (whole days), latest arrival first.
    p.add(QStringLiteral("ap_BUGUNGIREN"), {"CARIKOD", "ILK", "SON"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT %1, G.MIKTAR AS GIRIS_MIKTARI FROM "
                                       "(SELECT H.STOK_KODU, SUM(H.STHAR_GCMIK) AS MIKTAR, MAX(H.STHAR_TARIH) AS SON "
                                       "FROM TBLSTHAR H WHERE H.STHAR_GCKOD = 'G' AND H.STHAR_TARIH >= :ILK "
                                       "AND H.STHAR_TARIH < :SON AND H.STHAR_FTIRSIP IN ('2', '4') "
                                       "GROUP BY H.STOK_KODU) G "
                                       "JOIN TB_STOKSABIT S ON S.STOK_KODU = G.STOK_KODU")
                                .arg(urunKolonlari(QStringLiteral("S.STOK_DURUM AS stok_durum"),
                                                   QStringLiteral("uretici_kodu"))) +
                            CariFiyati + QStringLiteral("ORDER BY G.SON DESC, S.STOK_KODU"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()},
                         {QStringLiteral("ILK"), gunBasi(a[QStringLiteral("ILK")])},
                         {QStringLiteral("SON"), gunSonu(a[QStringLiteral("SON")])}});
    });

    // The hundred items delivered most (net of returns).
    p.add(QStringLiteral("ap_CokSatan"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT %1, O.SATIS_MIK AS SATIS_MIKTARI FROM "
                                       "(SELECT STOK_KODU, SATIS_MIK FROM TB_STOK_HAREKET_OZET WHERE SATIS_MIK > 0 "
                                       "ORDER BY SATIS_MIK DESC, STOK_KODU LIMIT 100) O "
                                       "JOIN TB_STOKSABIT S ON S.STOK_KODU = O.STOK_KODU")
                                .arg(urunKolonlari(QStringLiteral("S.STOK_DURUM AS stok_durum"))) +
                            CariFiyati + QStringLiteral("ORDER BY O.SATIS_MIK DESC, S.STOK_KODU"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });

    // What the customer bought, by brand, and by item within the brand.
    p.add(QStringLiteral("ap_CariMarkaAnaliz"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT S.MARKA AS marka, ROUND(SUM(" ISARETLI_MIKTAR " * H.STHAR_NF), 2) "
                                       "AS satis_tutari FROM TBLSTHAR H JOIN TB_STOKSABIT S ON S.STOK_KODU = H.STOK_KODU "
                                       "WHERE H.STHAR_CARIKOD = :CARIKOD AND " TESLIMAT
                                       " GROUP BY S.MARKA ORDER BY satis_tutari DESC, S.MARKA"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });
    p.add(QStringLiteral("ap_CariMarkaAnalizDetay"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT S.MARKA AS MARKA, S.STOK_KODU AS STOK_KODU, S.STOK_ADI AS STOK_ADI, "
                                       "SUM(" ISARETLI_MIKTAR ") AS MIKTAR FROM TBLSTHAR H "
                                       "JOIN TB_STOKSABIT S ON S.STOK_KODU = H.STOK_KODU "
                                       "WHERE H.STHAR_CARIKOD = :CARIKOD AND " TESLIMAT
                                       " GROUP BY S.MARKA, S.STOK_KODU, S.STOK_ADI ORDER BY S.MARKA, MIKTAR DESC, "
                                       "S.STOK_KODU"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });

    // Web orders between two days of the representative's customers (or written by him);
    // deleted orders are left out.
    const QString siparisKosulu = QStringLiteral(
        "H.tarih >= :BAS AND H.tarih < :BIT AND H.onaylanmis <> 'S' "
        "AND (:PLS = '' OR C.PLASIYER_KODU = :PLS OR H.plasiyer_kodu = :PLS)");
    p.add(QStringLiteral("ap_SiparisAnaliz"), {"PLASIYERKODU", "BASLANGIC", "BITIS"}, K::Reads,
          [siparisKosulu](TConnection &c, const TProcArgs &a) {
              return kayitlar(
                  c,
                  QStringLiteral("SELECT IFNULL(C.BOLGE_KODU, '') AS KOD1, H.siparis_no, IFNULL(C.PLASIYER_KODU, '') "
                                 "AS PLSKODU, H.cari_kodu, IFNULL(C.CARI_ISIM, '') AS cari_isim, H.tarih, H.SEVKTIPI, "
                                 "H.SEVKFIRMA, H.entegre_no, H.onaylanmis, H.plasiyermi, H.plasiyer_kodu, "
                                 "H.genel_toplam, H.siparis_not, H.siparis_yanit "
                                 "FROM tb_siparis H LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = H.cari_kodu WHERE ") +
                      siparisKosulu + QStringLiteral(" ORDER BY H.tarih, H.siparis_no"),
                  {{QStringLiteral("PLS"), plasiyer(a)},
                   {QStringLiteral("BAS"), gunBasi(a[QStringLiteral("BASLANGIC")])},
                   {QStringLiteral("BIT"), gunSonu(a[QStringLiteral("BITIS")])}});
          });
    p.add(QStringLiteral("ap_SiparisAnalizDetay"), {"PLASIYERKODU", "BASLANGIC", "BITIS"}, K::Reads,
          [siparisKosulu](TConnection &c, const TProcArgs &a) {
              return kayitlar(
                  c,
                  QStringLiteral("SELECT D.siparis_no, D.stok_kodu, IFNULL(S.STOK_ADI, '') AS stok_adi, D.cari_kodu, "
                                 "D.miktar, IFNULL(S.STOK_DURUM, '') AS stok_durum, D.isk1 AS ISK1, D.isk2 AS ISK2, "
                                 "D.isk3 AS ISK3, D.isk4 AS ISK4, D.isk5 AS ISK5, D.isk6 AS ISK6, D.KAYIT_ID, "
                                 "D.GONDEREN_ID, D.netfiyat AS net_fiyat, D.nettoplam AS net_tutar, "
                                 "D.kdvli_nettoplam AS kdvli_net_tutar "
                                 "FROM tb_siparis H JOIN tb_siparisdetay D ON D.siparis_no = H.siparis_no "
                                 "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = H.cari_kodu "
                                 "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = D.stok_kodu WHERE ") +
                      siparisKosulu + QStringLiteral(" ORDER BY H.tarih, D.siparis_no, D.SIRA"),
                  {{QStringLiteral("PLS"), plasiyer(a)},
                   {QStringLiteral("BAS"), gunBasi(a[QStringLiteral("BASLANGIC")])},
                   {QStringLiteral("BIT"), gunSonu(a[QStringLiteral("BITIS")])}});
          });

    // Items in stock without any movement in the last DAY days: the thousand largest balances.
    p.add(QStringLiteral("ap_HareketsizStok"), {"CARIKOD", "DAY"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        const qint64 gun = std::max<qint64>(0, a.integer(QStringLiteral("DAY")));
        return kayitlar(c,
                        QStringLiteral("SELECT %1, O.SON_HAREKET FROM TB_STOKSABIT S "
                                       "LEFT JOIN TB_STOK_HAREKET_OZET O ON O.STOK_KODU = S.STOK_KODU")
                                .arg(urunKolonlari(QStringLiteral("S.STOK_BAKIYE AS stok_bakiye"))) +
                            CariFiyati +
                            QStringLiteral("WHERE S.STOK_BAKIYE > 0 AND (O.SON_HAREKET IS NULL OR O.SON_HAREKET < :SINIR) "
                                           "ORDER BY S.STOK_BAKIYE DESC LIMIT 1000"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()},
                         {QStringLiteral("SINIR"), Saat::bugun().addDays(-gun + 1).toString(IsoGun)}});
    });

    // Items whose list price changed in the last DAY days, with the price before the latest change.
    p.add(QStringLiteral("ap_FiyatiDegisen"), {"CARIKOD", "DAY"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        const qint64 gun = std::max<qint64>(0, a.integer(QStringLiteral("DAY")));
        return kayitlar(c,
                        QStringLiteral("SELECT %1, F.TARIH AS DEGISIM_TARIHI FROM "
                                       "(SELECT STOK_KODU, MAX(ID) AS ID FROM TB_FIYAT_GECMISI WHERE TARIH >= :SINIR "
                                       "GROUP BY STOK_KODU) SON JOIN TB_FIYAT_GECMISI F ON F.ID = SON.ID "
                                       "JOIN TB_STOKSABIT S ON S.STOK_KODU = F.STOK_KODU")
                                .arg(urunKolonlari(QStringLiteral(
                                    "S.STOK_DURUM AS stok_durum, F.ESKI_FIYAT * IFNULL(C.CARICARPAN, 1) AS FIAT1"))) +
                            CariFiyati + QStringLiteral("ORDER BY F.TARIH DESC, S.STOK_KODU"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()},
                         {QStringLiteral("SINIR"), Saat::bugun().addDays(-gun + 1).toString(IsoGun)}});
    });

    // Commission of one representative: his sales invoices and, negative, his return invoices
    // between two days; the amount is net of VAT, the commission his rate of it.
    p.add(QStringLiteral("ap_PlasiyerPrim"), {"PLASIYERKODU", "BASLAMA", "BITIS"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              return kayitlar(
                  c,
                  QStringLiteral(
                      "SELECT CASE WHEN F.TIPI = 4 THEN 'İADE FATURASI' ELSE 'SATIŞ FATURASI' END AS TIPI, "
                      "F.FATIRS_NO AS BELGE_NO, F.TARIH, F.CARI_KODU AS CARI_KOD, IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, "
                      "F.ACIKLAMA, "
                      "CASE WHEN F.TIPI = 4 THEN -1 ELSE 1 END * ROUND(F.GENELTOPLAM - F.KDV, 2) AS TUTAR, "
                      "ROUND(CASE WHEN F.TIPI = 4 THEN -1 ELSE 1 END * ROUND(F.GENELTOPLAM - F.KDV, 2) * "
                      "IFNULL(P.PRIM_ORANI, 0) / 100, 2) AS PRIM "
                      "FROM TBLFATUIRS F LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = F.CARI_KODU "
                      "LEFT JOIN TB_PLSKAYIT P ON P.KOD = F.PLA_KODU "
                      "WHERE :PLS <> '' AND F.PLA_KODU = :PLS AND F.FTIRSIP = '1' AND F.TARIH >= :BAS "
                      "AND F.TARIH < :BIT ORDER BY F.TARIH, F.FATIRS_NO"),
                  {{QStringLiteral("PLS"), plasiyer(a)},
                   {QStringLiteral("BAS"), gunBasi(a[QStringLiteral("BASLAMA")])},
                   {QStringLiteral("BIT"), gunSonu(a[QStringLiteral("BITIS")])}});
          });

    // A representative's deliveries by brand over months of this year, from the monthly summary.
    p.add(QStringLiteral("ap_PlsMarkaAnaliz"), {"PLASIYERKODU", "STARTMONTH", "ENDMONTH"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              const int yil = Saat::bugun().year();
              const qint64 b = std::clamp<qint64>(a.integer(QStringLiteral("STARTMONTH")), 1, 12);
              const qint64 e = std::clamp<qint64>(a.integer(QStringLiteral("ENDMONTH")), 1, 12);
              return kayitlar(c,
                              QStringLiteral("SELECT MARKA AS marka, ROUND(SUM(TUTAR), 2) AS satis_tutari "
                                             "FROM TB_SATIS_MARKA_OZET WHERE AY >= :BAS AND AY <= :BIT "
                                             "AND (:PLS = '' OR PLASIYER_KODU = :PLS) "
                                             "GROUP BY MARKA ORDER BY satis_tutari DESC, MARKA"),
                              {{QStringLiteral("PLS"), plasiyer(a)},
                               {QStringLiteral("BAS"), QDate(yil, int(b), 1).toString(QStringLiteral("yyyy-MM"))},
                               {QStringLiteral("BIT"), QDate(yil, int(e), 1).toString(QStringLiteral("yyyy-MM"))}});
          });

    // Returns and each kind of collection as a percentage of the representative's sales over
    // months of this year (sales: invoices with VAT, as the collections pay them).
    p.add(QStringLiteral("ap_PlsOdemeAnalizi"), {"PLASIYERKODU", "BAS", "BIT"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              const auto [bas, bit] = aylar(a, QStringLiteral("BAS"), QStringLiteral("BIT"));
              return kayitlar(
                  c,
                  QStringLiteral(
                      "WITH FAT AS (SELECT SUM(CASE WHEN TIPI <> 4 THEN GENELTOPLAM ELSE 0 END) AS SATIS, "
                      "SUM(CASE WHEN TIPI = 4 THEN GENELTOPLAM ELSE 0 END) AS IADE FROM TBLFATUIRS "
                      "WHERE FTIRSIP = '1' AND TARIH >= :BAS AND TARIH < :BIT AND (:PLS = '' OR PLA_KODU = :PLS)), "
                      "TAH AS (SELECT substr(H.BELGE_NO, 1, 2) AS TUR, SUM(H.ALACAK) AS TUTAR FROM TBLCAHAR H "
                      "JOIN TB_CARISABIT C ON C.CARI_KOD = H.CARI_KOD WHERE H.HAREKET_TURU = 'A' AND H.ALACAK > 0 "
                      "AND H.TARIH >= :BAS AND H.TARIH < :BIT AND (:PLS = '' OR C.PLASIYER_KODU = :PLS) "
                      "GROUP BY substr(H.BELGE_NO, 1, 2)), "
                      "TURLER (SIRA, ISLEM, TUR) AS (VALUES (1, 'IADEYUZDE', ''), (2, 'CEKODEMEYUZDE', 'CK'), "
                      "(3, 'SENETODEMEYUZDE', 'SN'), (4, 'NAKITODEMEYUZDE', 'NK'), (5, 'HAVALEODEMEYUZDE', 'HV'), "
                      "(6, 'KKARTIODEMEYUZDE', 'KK')) "
                      "SELECT T.ISLEM, CASE WHEN IFNULL(F.SATIS, 0) = 0 THEN 0 ELSE ROUND(100.0 * "
                      "CASE WHEN T.TUR = '' THEN IFNULL(F.IADE, 0) ELSE IFNULL(H.TUTAR, 0) END / F.SATIS, 2) END "
                      "AS MIKTAR FROM TURLER T CROSS JOIN FAT F LEFT JOIN TAH H ON H.TUR = T.TUR ORDER BY T.SIRA"),
                  {{QStringLiteral("PLS"), plasiyer(a)}, {QStringLiteral("BAS"), bas}, {QStringLiteral("BIT"), bit}});
          });

    // Open customer order lines whose rest the stock covers, and those it does not.
    p.add(QStringLiteral("ap_SevkeHazirStok"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, sevkListesi(QStringLiteral("IFNULL(S.STOK_DURUM, '') AS Durumu, "
                                                      "IFNULL(S.STOK_BAKIYE, 0) AS BAKIYE"),
                                       QStringLiteral("IFNULL(S.STOK_BAKIYE, 0) >= K.KALAN")));
    });
    p.add(QStringLiteral("ap_SevkEdilemeyenStok"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, sevkListesi(QStringLiteral("IFNULL(SS.MIKTAR, 0) AS stok_satsipmik"),
                                       QStringLiteral("IFNULL(S.STOK_BAKIYE, 0) < K.KALAN")));
    });

    // Items that sell and whose balance is at or under their minimum.
    p.add(QStringLiteral("ap_KritikStok"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(
            c,
            QStringLiteral(
                "WITH ACIK AS (SELECT STOK_KODU, SUM(CASE WHEN STHAR_FTIRSIP = '6' THEN STHAR_GCMIK - FIRMA_DOVTUT "
                "ELSE 0 END) AS MUSTERI, SUM(CASE WHEN STHAR_FTIRSIP = '7' THEN STHAR_GCMIK - FIRMA_DOVTUT ELSE 0 END) "
                "AS SATICI FROM TBLSIPATRA WHERE STHAR_HTUR = 'H' GROUP BY STOK_KODU) "
                "SELECT S.STOK_KODU, S.STOK_ADI, S.URETICI_KODU, S.MARKA, S.KOD_2, S.ARAC_MARKA AS KOD_3, "
                "O.GIRIS_MIK, O.CIKIS_MIK, S.STOK_BAKIYE, S.KRITIK_MIKTAR AS asgari_stok, "
                "S.KRITIK_MIKTAR * 4 AS AZAMI_STOK, IFNULL(A.MUSTERI, 0) AS STOK_MUSSIPMIK, "
                "IFNULL(A.SATICI, 0) AS stok_satsipmik, S.SATIS_FIAT1, "
                "CASE WHEN S.KAMPANYA = 1 THEN S.KMP_FIAT WHEN S.KAMPANYA = 2 THEN ROUND(S.SATIS_FIAT1 * "
                "(1 - S.KMP_ORAN / 100), 2) ELSE 0 END AS SATIS_FIAT2, S.ALIS_FIAT1, "
                "IFNULL((SELECT H.STHAR_BF FROM TBLSTHAR H INDEXED BY IX_STHAR_STOK_GC_TARIH WHERE H.STOK_KODU = S.STOK_KODU AND H.STHAR_GCKOD = 'G' "
                "AND H.STHAR_FTIRSIP IN ('2', '4') ORDER BY H.STHAR_TARIH DESC LIMIT 1), 0) AS ALIS_FIAT2 "
                "FROM TB_STOK_HAREKET_OZET O CROSS JOIN TB_STOKSABIT S ON S.STOK_KODU = O.STOK_KODU "
                "LEFT JOIN ACIK A ON A.STOK_KODU = S.STOK_KODU "
                "WHERE O.CIKIS_MIK > 0 AND S.STOK_BAKIYE <= S.KRITIK_MIKTAR ORDER BY S.MARKA, S.STOK_KODU"));
    });
}
