// Collections, visits and payments of the embedded company database: ap_ZiyaretListesi,
// ap_CekSenet, ap_BankaMakbuz, ap_SanalPOSOdeme, ap_BABS, ap_BankaBilgileri, ap_BankaBuyukTaksit.
//
// A NULL or empty representative or customer code means "all". Date ranges take whole days: the
// end day is included.
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"

namespace {

// A day from a date, a date and time, or the stored text; invalid when none of these.
QDate gun(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    const QDateTime t = Deger::toDateTime(v);
    if (t.isValid())
        return t.date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// [bas, bit] as a half-open range of stored texts; a missing end is far away.
QVariant basSiniri(const QVariant &v)
{
    const QDate d = gun(v);
    return d.isValid() ? QVariant(d) : QVariant(QDate(1900, 1, 1));
}
QVariant bitSiniri(const QVariant &v)
{
    const QDate d = gun(v);
    return d.isValid() ? QVariant(d.addDays(1)) : QVariant(QDate(9999, 1, 1));
}

} // namespace

void tahsilatProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;

    // The visits of the range with what was collected from the customer on the visit's day.
    p.add(QStringLiteral("ap_ZiyaretListesi"), {"PLSKODU", "BAS", "BIT"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              return kayitlar(
                  c,
                  QStringLiteral(
                      "SELECT IFNULL(C.PLASIYER_KODU, '') AS PLASIYER_KODU, Z.tarih AS TARIH, Z.cari_kod AS CARI_KOD, "
                      "IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, IFNULL(C.IL, '') AS IL, IFNULL(C.ILCE, '') AS ILCE, "
                      "IFNULL((SELECT SUM(T.TL_MIKTAR) FROM TB_TAHSILATLISTESI T "
                      "WHERE T.TL_CARIKOD = Z.cari_kod AND T.TL_TARIH = Z.tarih), 0.0) AS TAHSILAT "
                      "FROM TB_ZIYARET Z LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = Z.cari_kod "
                      "WHERE Z.tarih >= :BAS AND Z.tarih < :BIT AND (:PLS = '' OR C.PLASIYER_KODU = :PLS) "
                      "ORDER BY Z.tarih, Z.cari_kod"),
                  {{QStringLiteral("BAS"), basSiniri(a[QStringLiteral("BAS")])},
                   {QStringLiteral("BIT"), bitSiniri(a[QStringLiteral("BIT")])},
                   {QStringLiteral("PLS"), a.text(QStringLiteral("PLSKODU")).trimmed()}});
          });

    // Pending cheques and notes of a customer, earliest due first.
    p.add(QStringLiteral("ap_CekSenet"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, "
                                       "CIRO_TARIH, CIRO_ISIM, SERINO FROM TB_CEKSENET "
                                       "WHERE CARI_KOD = :CARIKOD AND DURUM = 'B' ORDER BY VADETARIH, ID"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });

    // A customer's card payments, oldest first (the list then moves to the last one).
    p.add(QStringLiteral("ap_BankaMakbuz"), {"KOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(
            c,
            QStringLiteral("SELECT P.ID, P.CARI_KOD, IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, "
                           "TRIM(IFNULL(C.ADRES1, '') || ' ' || IFNULL(C.ADRES2, '') || ' ' || IFNULL(C.ILCE, '') || "
                           "CASE WHEN IFNULL(C.IL, '') = '' THEN '' ELSE ' / ' || C.IL END) AS ADRES, "
                           "IFNULL(C.TEL1, '') AS TEL1, P.ISLEMTARIHI, P.BANKAADI, P.TAKSITSAYISI, "
                           "P.KARTUZERINDEKIISIM, P.KARTNO, P.ONAYKODU, P.ISLEMNO, P.TUTAR, P.KOMISYONLUTUTAR, "
                           "P.IPADRES, P.IS3D FROM TB_SANALPOS_ODEME P LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = P.CARI_KOD "
                           "WHERE P.CARI_KOD = :KOD ORDER BY P.ISLEMTARIHI, P.ID"),
            {{QStringLiteral("KOD"), a.text(QStringLiteral("KOD")).trimmed()}});
    });

    // Card payments of a representative's customers (all without a code) in a range of days.
    p.add(QStringLiteral("ap_SanalPOSOdeme"), {"PLASIYERKODU", "BASLAMA", "BITIS"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              return kayitlar(
                  c,
                  QStringLiteral("SELECT P.CARI_KOD AS cari_kod, IFNULL(C.CARI_ISIM, '') AS cari_isim, "
                                 "IFNULL(C.PLASIYER_KODU, '') AS PLASIYER_KODU, P.ISLEMTARIHI, P.BANKAADI, "
                                 "P.TAKSITSAYISI, P.KARTUZERINDEKIISIM, P.IS3D, P.TUTAR "
                                 "FROM TB_SANALPOS_ODEME P LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = P.CARI_KOD "
                                 "WHERE P.ISLEMTARIHI >= :BAS AND P.ISLEMTARIHI < :BIT "
                                 "AND (:PLS = '' OR C.PLASIYER_KODU = :PLS) ORDER BY P.ISLEMTARIHI, P.ID"),
                  {{QStringLiteral("BAS"), basSiniri(a[QStringLiteral("BASLAMA")])},
                   {QStringLiteral("BIT"), bitSiniri(a[QStringLiteral("BITIS")])},
                   {QStringLiteral("PLS"), a.text(QStringLiteral("PLASIYERKODU")).trimmed()}});
          });

    // BA/BS declarations of a customer, or of every customer.
    p.add(QStringLiteral("ap_BABS"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT B.CARI_KODU, IFNULL(C.CARI_ISIM, '') AS CARI_ISIM, "
                                       "IFNULL(C.VERGI_DAIRESI, '') AS vergi_dairesi, IFNULL(C.VERGI_NO, '') AS vergi_no, "
                                       "B.AY, B.BELGE_ADEDI, B.TIP, B.NETTOPLAM FROM TB_BABS B "
                                       "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = B.CARI_KODU "
                                       "WHERE (:CARIKOD = '' OR B.CARI_KODU = :CARIKOD) ORDER BY B.AY DESC, B.CARI_KODU, B.TIP"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });

    p.add(QStringLiteral("ap_BankaBilgileri"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, QStringLiteral("SELECT banka_adi, subesi, hesap_no, iban_no, aciklama FROM TB_BANKABILGILERI "
                                          "ORDER BY ID"));
    });

    p.add(QStringLiteral("ap_BankaBuyukTaksit"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, QStringLiteral("SELECT BANKAADI, ACIKLAMA FROM TB_BANKABUYUKTAKSIT ORDER BY SIRA, ID"));
    });
}
