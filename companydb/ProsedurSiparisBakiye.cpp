// Order balances of the embedded company database, computed from the ERP's order lines: what
// was ordered (STHAR_GCMIK), delivered (FIRMA_DOVTUT) and is still open (the difference) on the
// lines that are open (STHAR_HTUR 'H', outgoing). ap_MSiparisBak, ap_PlsSiparisBakiye,
// ap_StokMusteriSiparis, ap_SiparisBakiyeIslemleri (the open requests).
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"

namespace {

// Open lines of real orders (the same reading as the waybill's list).
#define ACIK_SATIR                                                                                                     \
    " FROM TBLSIPATRA T JOIN TBLSIPAMAS M ON M.FATIRS_NO = T.FISNO AND M.FTIRSIP = T.STHAR_FTIRSIP"                  \
    " JOIN TB_STOKSABIT S ON S.STOK_KODU = T.STOK_KODU"                                                                \
    " WHERE T.STHAR_HTUR = 'H' AND T.STHAR_GCKOD = 'C' AND T.STHAR_GCMIK > T.FIRMA_DOVTUT"                           \
    " AND IFNULL(M.UPDATE_KODU, '') <> 'Y' AND M.TIPI NOT IN (1, 3) AND IFNULL(T.C_YEDEK6, '') <> 'P'"

// Keeps the first ten characters of the trimmed argument, the day part, and drops any time the
// caller sent, so that the bound set below is the only time of day used.
QString tarihSiniri(const QString &t, bool son)
{
    // Days as the lists give them; the end day counts whole.
    const QString g = t.trimmed().left(10);
    // The end bound gets the day's last second and the start bound midnight, so BETWEEN takes in
    // lines stamped at any time on both days; a single day given as start and end covers that
    // whole day.
    return son ? g + QStringLiteral(" 23:59:59") : g + QStringLiteral(" 00:00:00");
}

} // namespace

// Registers four read-only procedures on the host; each binds its trimmed text arguments to named
// query parameters and returns the rows from kayitlar.
void siparisBakiyeProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;

    // Lists a customer's open lines between two days. KALANMIK is ordered minus delivered, and
    // NETTUTAR prices only that open part: with 10 ordered, 4 delivered and STHAR_NF 2.5, KALANMIK
    // is 6 and NETTUTAR is 15.
    p.add(QStringLiteral("ap_MSiparisBak"), {"CARKODS", "ILKTARIH", "SONTARIH"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              // The ACIK_SATIR filters come first, then the customer and the two day bounds built
              // by tarihSiniri.
              return kayitlar(
                  c,
                  QStringLiteral("SELECT T.FISNO, T.STHAR_TARIH AS sthar_tarih, T.STOK_KODU, S.STOK_ADI AS stok_Adi, "
                                 "S.URETICI_KODU, S.MARKA, S.STOK_DURUM, S.STOK_BAKIYE, T.STHAR_GCMIK, "
                                 "T.FIRMA_DOVTUT AS TESLIMMIK, T.STHAR_GCMIK - T.FIRMA_DOVTUT AS KALANMIK, "
                                 "(T.STHAR_GCMIK - T.FIRMA_DOVTUT) * T.STHAR_NF AS NETTUTAR" ACIK_SATIR
                                 " AND T.STHAR_CARIKOD = :C AND T.STHAR_TARIH BETWEEN :ILK AND :SON"
                                 " ORDER BY T.STHAR_TARIH DESC, T.FISNO, T.STRA_SIPKONT"),
                  {{QStringLiteral("C"), a.text(QStringLiteral("CARKODS")).trimmed()},
                   {QStringLiteral("ILK"), tarihSiniri(a.text(QStringLiteral("ILKTARIH")), false)},
                   {QStringLiteral("SON"), tarihSiniri(a.text(QStringLiteral("SONTARIH")), true)}});
          });

    // Without a representative code: every representative's customers.
    p.add(QStringLiteral("ap_PlsSiparisBakiye"), {"PLASIYERKODU", "SUBEKODU"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              // Writes out the ACIK_SATIR conditions and adds an inner join to TB_CARISABIT, so
              // lines whose customer has no row there are left out. An empty PLASIYERKODU makes
              // ":P = ''" true, which lists the customers of every representative. SUBEKODU goes
              // through toInt, so text that is not a number binds as 0.
              return kayitlar(
                  c,
                  QStringLiteral("SELECT C.PLASIYER_KODU, C.CARI_ISIM, C.IL, C.ILCE, T.FISNO AS fisno, T.STHAR_TARIH AS tarih, "
                                 "T.STOK_KODU, S.STOK_ADI, S.URETICI_KODU, S.MARKA, S.STOK_BAKIYE, T.STHAR_GCMIK AS miktar, "
                                 "T.FIRMA_DOVTUT AS TESLIMMIK, T.STHAR_GCMIK - T.FIRMA_DOVTUT AS KALANMIK, "
                                 "(T.STHAR_GCMIK - T.FIRMA_DOVTUT) * T.STHAR_NF AS kalantutar"
                                 " FROM TBLSIPATRA T JOIN TBLSIPAMAS M ON M.FATIRS_NO = T.FISNO AND M.FTIRSIP = T.STHAR_FTIRSIP"
                                 " JOIN TB_STOKSABIT S ON S.STOK_KODU = T.STOK_KODU"
                                 " JOIN TB_CARISABIT C ON C.CARI_KOD = T.STHAR_CARIKOD"
                                 " WHERE T.STHAR_HTUR = 'H' AND T.STHAR_GCKOD = 'C' AND T.STHAR_GCMIK > T.FIRMA_DOVTUT"
                                 " AND IFNULL(M.UPDATE_KODU, '') <> 'Y' AND M.TIPI NOT IN (1, 3) AND IFNULL(T.C_YEDEK6, '') <> 'P'"
                                 " AND T.SUBE_KODU = :SUBE AND (:P = '' OR C.PLASIYER_KODU = :P)"
                                 " ORDER BY C.PLASIYER_KODU, C.CARI_ISIM, T.STHAR_TARIH DESC"),
                  {{QStringLiteral("P"), a.text(QStringLiteral("PLASIYERKODU")).trimmed()},
                   {QStringLiteral("SUBE"), a.text(QStringLiteral("SUBEKODU")).trimmed().toInt()}});
          });

    // Lists an item's open customer lines in one branch, newest first.
    p.add(QStringLiteral("ap_StokMusteriSiparis"), {"STOKKODU", "SUBEKODU"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // Unlike ACIK_SATIR, this query checks only the line type, direction and open quantity; it
        // does not filter on UPDATE_KODU, TIPI or C_YEDEK6. The LEFT JOIN keeps lines whose
        // customer is missing, and their CARI_ISIM comes back empty.
        return kayitlar(c,
                        QStringLiteral("SELECT T.STHAR_TARIH, T.FISNO, T.STOK_KODU, IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, "
                                       "T.STHAR_GCMIK, T.FIRMA_DOVTUT AS TESLIMMIK, T.STHAR_GCMIK - T.FIRMA_DOVTUT AS KALANMIK"
                                       " FROM TBLSIPATRA T JOIN TBLSIPAMAS M ON M.FATIRS_NO = T.FISNO AND M.FTIRSIP = T.STHAR_FTIRSIP"
                                       " LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = T.STHAR_CARIKOD"
                                       " WHERE T.STHAR_HTUR = 'H' AND T.STHAR_GCKOD = 'C' AND T.STHAR_GCMIK > T.FIRMA_DOVTUT"
                                       " AND T.STOK_KODU = :S AND T.SUBE_KODU = :SUBE ORDER BY T.STHAR_TARIH DESC"),
                        {{QStringLiteral("S"), a.text(QStringLiteral("STOKKODU")).trimmed()},
                         {QStringLiteral("SUBE"), a.text(QStringLiteral("SUBEKODU")).trimmed().toInt()}});
    });

    // The open requests, oldest first.
    p.add(QStringLiteral("ap_SiparisBakiyeIslemleri"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        // Only requests with durum 'A' are listed. The LEFT JOINs keep requests whose customer or
        // item has no row, with an empty name. inc_key_no breaks ties between requests with the
        // same islem_tarih, so the order stays the same from call to call.
        return kayitlar(c, QStringLiteral("SELECT R.inc_key_no, R.cari_kod, IFNULL(C.CARI_ISIM, '') AS cari_isim, R.islem_tarih, "
                                          "R.stok_kodu, IFNULL(S.STOK_ADI, '') AS stok_adi, R.siparis_no, R.kalan_miktar, R.islem "
                                          "FROM tb_siparisbakiyeislem R LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = R.cari_kod "
                                          "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = R.stok_kodu "
                                          "WHERE R.durum = 'A' ORDER BY R.islem_tarih, R.inc_key_no"));
    });
}
