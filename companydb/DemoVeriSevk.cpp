// Demo shipments, written through the embedded ERP so that the orders, waybills and invoices are
// the ERP's own rows: numbers from its series, totals in its cents, the delivered quantities of
// the order lines, the stock going out, the customer's debit. Saving stamps the record time with
// the moment it runs; the demo does the work of past days and puts that day back.
#include "companydb/DemoVeriSevk.h"
#include "companydb/GomuluErp.h"
#include "companydb/GomuluErpFatura.h"
#include "server/Connection.h"
#include "server/Erp.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <algorithm>

namespace DemoVeriSevk {

namespace {

// Renders a date-time as "yyyy-MM-dd HH:mm:ss" text, the form every date parameter written by this
// file's own UPDATE statements is bound as; a time of QTime(10, 30) ends in "10:30:00".
QString metin(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Overwrites the record time of one saved document, found by table, type code and number. It has
// to run after erp.kaydet, since the save itself stamps KAYITTARIHI and would replace a value
// written earlier. The table name is spliced into the SQL text, so only the fixed table names used
// in this file are passed.
void kayitZamaniYaz(TConnection &conn, const QString &tablo, const QString &ftirsip, const QString &no, const QDateTime &t)
{
    executeSql(conn, QStringLiteral("UPDATE %1 SET KAYITTARIHI = :T WHERE FTIRSIP = :F AND FATIRS_NO = :N").arg(tablo),
               {{"T", metin(t)}, {"F", ftirsip}, {"N", no}});
}

// The ERP order of a transferred order, as the transfer writes it: the order's date, its number
// as the reference, the shipping type, note and sender in the extra texts, the lines with the
// order's own prices, rates and net.
void erpSiparisiYaz(TErpOturumu &erp, TConnection &conn, const TRecordSet &s, int depo)
{
    const QString siparisNo = s.asString(QStringLiteral("siparis_no"));
    const QString cari = s.asString(QStringLiteral("cari_kodu"));
    const QDateTime tarih = s.asDateTime(QStringLiteral("tarih"));
    // b is the handle every header, line and save call below refers to; the header is filled
    // first, then the lines, then kaydet, the same order irsaliyeYaz keeps.
    const int b = erp.yeniBelge(TErpBelgeTuru::Siparis);
    // The ERP number kept in entegre_no becomes the order's FATIRS_NO, which is how kayitZamaniYaz
    // and irsaliyeYaz find this order again afterwards.
    erp.baslikYaz(b, QStringLiteral("FATIRS_NO"), s.asString(QStringLiteral("entegre_no")));
    erp.baslikYaz(b, QStringLiteral("CARI_KODU"), cari);
    // All five header dates take the same moment, the order's own date, not the transfer time that
    // the record time gets afterwards.
    for (const char *alan : {"TARIH", "SIPARIS_TEST", "FIYATTARIHI", "TESLIMTARIHI", "KOSULTARIHI"})
        erp.baslikYaz(b, QString::fromLatin1(alan), tarih);
    erp.fiyatKosullari(b, false);
    erp.baslikYaz(b, QStringLiteral("PLA_KODU"), s.asString(QStringLiteral("PLASIYER_KODU")));
    erp.baslikYaz(b, QStringLiteral("ACIKLAMA"), siparisNo);
    erp.baslikYaz(b, QStringLiteral("ACIK3"), s.asString(QStringLiteral("SEVKTIPI")));
    // The note is cut to its first 100 characters; shorter notes pass unchanged.
    erp.baslikYaz(b, QStringLiteral("ACIK8"), s.asString(QStringLiteral("siparis_not")).left(100));
    erp.baslikYaz(b, QStringLiteral("ACIK11"), cari);

    // Lines are read in SIRA order so the ERP lines are created in the order the customer entered
    // them; with no lines the loop does nothing and kaydet is still called on the bare header.
    TRecordSet k = openQuery(conn,
                             QStringLiteral("SELECT stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, isk4, isk5, isk6, netfiyat,"
                                            " kdv_orani FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY SIRA"),
                             {{"N", siparisNo}});
    for (; !k.eof(); k.next()) {
        const int i = erp.yeniKalem(b, k.asString(QStringLiteral("stok_kodu")));
        erp.kalemYaz(b, i, QStringLiteral("STHAR_GCMIK"), k.asFloat(QStringLiteral("miktar")));
        // Every line goes to the one warehouse code from the settings row, passed in by the
        // caller, whatever the line itself held.
        erp.kalemYaz(b, i, QStringLiteral("DEPO_KODU"), depo);
        erp.kalemYaz(b, i, QStringLiteral("STHAR_KDV"), k.asFloat(QStringLiteral("kdv_orani")));
        for (int r = 1; r <= 6; ++r)
            erp.kalemYaz(b, i, QStringLiteral("ISK%1").arg(r), k.asFloat(QStringLiteral("isk%1").arg(r)));
        erp.kalemYaz(b, i, QStringLiteral("STHAR_BF"), k.asFloat(QStringLiteral("brutfiyat")));
        // The net price fills both STHAR_NF and STHAR_DOVFIAT and the gross price both STHAR_BF
        // and LISTE_FIAT, the same pairing erpSiparisleriniTamamla gives the lines it prices
        // itself.
        erp.kalemYaz(b, i, QStringLiteral("STHAR_NF"), k.asFloat(QStringLiteral("netfiyat")));
        erp.kalemYaz(b, i, QStringLiteral("STHAR_DOVFIAT"), k.asFloat(QStringLiteral("netfiyat")));
        erp.kalemYaz(b, i, QStringLiteral("LISTE_FIAT"), k.asFloat(QStringLiteral("brutfiyat")));
    }
    erp.kaydet(b);
}

// The waybill of an ERP order's open lines (the first `kalemSayisi`), as the waybill window
// writes it: the order's extra texts, the parcels and the carrier, each line linked to its order
// line with the order's prices and rates. Answers the waybill's number.
QString irsaliyeYaz(TErpOturumu &erp, TConnection &conn, const QString &seri, const QString &erpNo, const QString &cari,
                    const QString &plasiyer, const QDateTime &gun, bool tamami)
{
    // Only lines with something left to deliver are read, in line-number order: KALAN is the
    // ordered quantity minus FIRMA_DOVTUT, and the filter drops lines where that is zero or less.
    // An order line of 10 with 4 delivered yields KALAN 6; one of 4 with 4 delivered is skipped.
    TRecordSet k = openQuery(
        conn,
        QStringLiteral("SELECT STRA_SIPKONT, STOK_KODU, STHAR_GCMIK - FIRMA_DOVTUT AS KALAN, STHAR_BF, STHAR_NF,"
                       " STHAR_SATISK * 100000 AS ISK1, STHAR_SATISK2 AS ISK2, STRA_SATISK3 AS ISK3, STRA_SATISK4 AS ISK4,"
                       " STRA_SATISK5 AS ISK5, STRA_SATISK6 AS ISK6, DEPO_KODU FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6'"
                       " AND FISNO = :N AND STHAR_GCMIK > FIRMA_DOVTUT ORDER BY STRA_SIPKONT"),
        {{"N", erpNo}});
    // With no open line there is nothing to ship; the empty number tells the caller to skip the
    // record time and the invoice.
    if (k.isEmpty())
        return QString();
    // A full shipment takes every open line, a partial one all but the last, yet never fewer than
    // one: 5 open lines ship 4, 2 ship 1, and 1 still ships 1, so a one-line order is shipped
    // whole either way.
    const int adet = tamami ? k.recordCount() : std::max(1, k.recordCount() - 1);
    // The order's extra texts, if any, matched on the same order number and the same customer.
    const TRecordSet ek = openQuery(conn, QStringLiteral("SELECT * FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = :N AND CKOD = :C"),
                                    {{"N", erpNo}, {"C", cari}});

    const int b = erp.yeniBelge(TErpBelgeTuru::Irsaliye);
    // The waybill number is drawn from the series in the settings before the header is written,
    // and is also what the function answers.
    const QString no = erp.sonrakiNumara(b, seri);
    erp.baslikYaz(b, QStringLiteral("FATIRS_NO"), no);
    erp.baslikYaz(b, QStringLiteral("CARI_KODU"), cari);
    // Date-only fields take the day alone, the others the full shipping moment passed in as gun.
    for (const char *alan : {"TARIH", "FIYATTARIHI", "ODEMETARIHI"})
        erp.baslikYaz(b, QString::fromLatin1(alan), gun.date());
    for (const char *alan : {"SIPARIS_TEST", "TESLIMTARIHI", "KOSULTARIHI"})
        erp.baslikYaz(b, QString::fromLatin1(alan), gun);
    erp.baslikYaz(b, QStringLiteral("KOD1"), 0);
    // The order's extra texts are copied first so that the parcel count and carrier written right
    // after replace ACIK1 and ACIK2; swapping these steps would leave the order's own values
    // there.
    if (!ek.isEmpty())
        for (int i = 1; i <= 14; ++i)
            erp.baslikYaz(b, QStringLiteral("ACIK%1").arg(i), ek.asString(QStringLiteral("ACIK%1").arg(i)));
    // Parcels are one more than half the shipped lines, rounded down: 1 line gives 1, 4 or 5 lines
    // give 3.
    erp.baslikYaz(b, QStringLiteral("ACIK1"), QString::number(1 + adet / 2));
    erp.baslikYaz(b, QStringLiteral("ACIK2"), QStringLiteral("Anlaşmalı Kargo"));
    erp.fiyatKosullari(b, false);
    erp.baslikYaz(b, QStringLiteral("PLA_KODU"), plasiyer);
    // k moves forward together with n; since adet never exceeds the rows read, the loop never
    // reads past the last row.
    for (int n = 0; n < adet; ++n, k.next()) {
        const int i = erp.yeniKalem(b, k.asString(QStringLiteral("STOK_KODU")));
        // Each shipped line carries its whole remaining quantity, so this waybill delivers it in
        // full; a partial shipment only leaves whole lines out.
        erp.kalemYaz(b, i, QStringLiteral("STHAR_GCMIK"), k.asFloat(QStringLiteral("KALAN")));
        erp.kalemYaz(b, i, QStringLiteral("STHAR_BF"), k.asFloat(QStringLiteral("STHAR_BF")));
        // The order number and the order's line number link each waybill line to the order line it
        // delivers.
        erp.kalemYaz(b, i, QStringLiteral("SIPARIS_NO"), erpNo);
        erp.kalemYaz(b, i, QStringLiteral("SIPARIS_KALEM"), int(k.asInteger(QStringLiteral("STRA_SIPKONT"))));
        for (int r = 1; r <= 6; ++r)
            erp.kalemYaz(b, i, QStringLiteral("ISK%1").arg(r), k.asFloat(QStringLiteral("ISK%1").arg(r)));
        erp.kalemYaz(b, i, QStringLiteral("STHAR_NF"), k.asFloat(QStringLiteral("STHAR_NF")));
        erp.kalemYaz(b, i, QStringLiteral("DEPO_KODU"), int(k.asInteger(QStringLiteral("DEPO_KODU"))));
    }
    erp.kaydet(b);
    return no;
}

} // namespace

void sevkiyatlariYaz(TConnection &conn)
{
    // Settings come from the row with ID 1; without that row, or with no company database name in
    // it, nothing is written.
    const TRecordSet ayar = openQuery(
        conn, QStringLiteral("SELECT vtsunucu_dbase AS SIRKET, SUBE_KODU, DEPO_KODU, SERINO FROM TB_AYARLAR WHERE ID = 1"));
    if (ayar.isEmpty() || ayar.asString(QStringLiteral("SIRKET")).isEmpty())
        return;
    // Approved orders with an ERP number, with the representative of their customer card; the
    // inner join drops orders whose customer has no card. Sorting by transfer time, then order
    // number, sets the order in which waybill numbers are drawn.
    TRecordSet siparisler = openQuery(
        conn, QStringLiteral("SELECT H.siparis_no, H.cari_kodu, H.tarih, H.onay_tarih, H.entegre_no, H.siparis_not, H.SEVKTIPI,"
                             " C.PLASIYER_KODU FROM tb_siparis H JOIN TB_CARISABIT C ON C.CARI_KOD = H.cari_kodu"
                             " WHERE H.onaylanmis = 'E' AND H.entegre_no <> '' ORDER BY H.onay_tarih, H.siparis_no"));
    if (siparisler.isEmpty())
        return;
    // The demo dealer is the first customer.
    const QString bayi = openQuery(conn, QStringLiteral("SELECT MIN(CARI_KOD) AS K FROM TB_CARISABIT")).asString(QStringLiteral("K"));
    const QDate bugun = Saat::bugun();

    // The demo's office user, with the demo password every ERP user has.
    TErpOturumu erp(std::make_unique<TGomuluErp>(conn));
    // The session takes the company and branch from the settings row and the office user; every
    // document below is written through it.
    erp.ac({ayar.asString(QStringLiteral("SIRKET")), QStringLiteral("OFIS"), QStringLiteral("1234"),
            int(ayar.asInteger(QStringLiteral("SUBE_KODU")))});
    for (; !siparisler.eof(); siparisler.next()) {
        const QString erpNo = siparisler.asString(QStringLiteral("entegre_no"));
        const QString cari = siparisler.asString(QStringLiteral("cari_kodu"));
        // The transfer time is the approval time, or the order date when the approval time is
        // missing or invalid.
        QDateTime aktarim = siparisler.asDateTime(QStringLiteral("onay_tarih"));
        if (!aktarim.isValid())
            aktarim = siparisler.asDateTime(QStringLiteral("tarih"));
        erpSiparisiYaz(erp, conn, siparisler, int(ayar.asInteger(QStringLiteral("DEPO_KODU"))));
        // The order's record time becomes the transfer moment, with the same type code irsaliyeYaz
        // filters the order lines on.
        kayitZamaniYaz(conn, QStringLiteral("TBLSIPAMAS"), QStringLiteral("6"), erpNo, aktarim);

        // Shipped the morning after the transfer, unless that is still to come.
        const QDate sevkGunu = aktarim.date().addDays(1);
        if (sevkGunu >= bugun)
            continue;
        const QDateTime sevk(sevkGunu, QTime(10, 0));
        // Only the demo dealer's orders ship in full and are invoiced; every other customer's
        // waybill leaves its last open line behind.
        const bool bayiMi = cari.compare(bayi, Qt::CaseInsensitive) == 0;
        const QString irsaliye = irsaliyeYaz(erp, conn, ayar.asString(QStringLiteral("SERINO")), erpNo, cari,
                                             siparisler.asString(QStringLiteral("PLASIYER_KODU")), sevk, bayiMi);
        if (irsaliye.isEmpty())
            continue;
        // The waybill's record time is set to the 10:00 shipping moment, replacing the stamp of
        // its save.
        kayitZamaniYaz(conn, QStringLiteral("TBLFATUIRS"), QStringLiteral("3"), irsaliye, sevk);
        if (bayiMi) {
            GomuluErpFatura::TIstek istek;
            istek.irsaliyeler = {irsaliye};
            // The invoice covers this one waybill, dated 17:00 of the shipping day and recorded
            // five minutes later, at 17:05.
            istek.tarih = QDateTime(sevkGunu, QTime(17, 0));
            istek.kayitZamani = istek.tarih.addSecs(5 * 60);
            GomuluErpFatura::faturala(conn, istek);
        }
    }
}

// The steps run in a fixed order, each relying on the columns an earlier one filled: dates first,
// then the values copied from them, line numbers, prices and finally the totals built on those
// prices.
void erpSiparisleriniTamamla(TConnection &conn)
{
    const QDate bugun = Saat::bugun();
    // Undated orders one after another before today, by number.
    {
        // Undated orders get 10:30 on days stepping back by three from two days ago: the first, by
        // type code and number, gets today minus 2, the next minus 5, then minus 8, so none lands
        // on today or later.
        TRecordSet m = openQuery(conn, QStringLiteral("SELECT FTIRSIP, FATIRS_NO FROM TBLSIPAMAS WHERE TARIH IS NULL"
                                                      " ORDER BY FTIRSIP, FATIRS_NO"));
        for (int i = 0; !m.eof(); m.next(), ++i)
            executeSql(conn, QStringLiteral("UPDATE TBLSIPAMAS SET TARIH = :T WHERE FTIRSIP = :F AND FATIRS_NO = :N"),
                       {{"T", metin(QDateTime(bugun.addDays(-(2 + 3 * i)), QTime(10, 30)))},
                        {"F", m.asString(QStringLiteral("FTIRSIP"))},
                        {"N", m.asString(QStringLiteral("FATIRS_NO"))}});
    }
    // Order matters here: the record time copies TARIH only after the step above filled it, a
    // line's STHAR_TARIH copies its header's TARIH, and STHAR_TESTAR copies STHAR_TARIH after
    // that. The representative is filled only where it is empty, from the customer card, and stays
    // empty when no card matches.
    for (const char *sql : {
             "UPDATE TBLSIPAMAS SET KAYITTARIHI = TARIH WHERE KAYITTARIHI IS NULL",
             "UPDATE TBLSIPAMAS SET PLA_KODU = IFNULL((SELECT C.PLASIYER_KODU FROM TB_CARISABIT C"
             " WHERE C.CARI_KOD = TBLSIPAMAS.CARI_KODU), '') WHERE PLA_KODU = '' AND FTIRSIP = '6'",
             "UPDATE TBLSIPATRA SET STHAR_TARIH = (SELECT M.TARIH FROM TBLSIPAMAS M WHERE M.FTIRSIP = TBLSIPATRA.STHAR_FTIRSIP"
             " AND M.FATIRS_NO = TBLSIPATRA.FISNO) WHERE STHAR_TARIH IS NULL",
             "UPDATE TBLSIPATRA SET STHAR_TESTAR = STHAR_TARIH WHERE STHAR_TESTAR IS NULL",
             "UPDATE TBLSIPATRA SET PLASIYER_KODU = IFNULL((SELECT C.PLASIYER_KODU FROM TB_CARISABIT C"
             " WHERE C.CARI_KOD = TBLSIPATRA.STHAR_CARIKOD), '') WHERE PLASIYER_KODU = '' AND STHAR_FTIRSIP = '6'",
         })
        executeSql(conn, QString::fromLatin1(sql));

    // Line numbers from 1 in the order the lines were written, for orders that have none.
    {
        // Only orders whose highest line number is 0 are renumbered; an order with any numbered
        // line is left as it is. Lines get 1, 2, 3 in INCKEYNO order.
        TRecordSet s = openQuery(conn, QStringLiteral("SELECT STHAR_FTIRSIP, FISNO FROM TBLSIPATRA GROUP BY STHAR_FTIRSIP, FISNO"
                                                      " HAVING MAX(STRA_SIPKONT) = 0"));
        for (; !s.eof(); s.next()) {
            TRecordSet k = openQuery(conn, QStringLiteral("SELECT INCKEYNO FROM TBLSIPATRA WHERE STHAR_FTIRSIP = :F AND FISNO = :N"
                                                          " ORDER BY INCKEYNO"),
                                     {{"F", s.asString(QStringLiteral("STHAR_FTIRSIP"))}, {"N", s.asString(QStringLiteral("FISNO"))}});
            for (int i = 1; !k.eof(); k.next(), ++i)
                executeSql(conn, QStringLiteral("UPDATE TBLSIPATRA SET STRA_SIPKONT = :S WHERE INCKEYNO = :K"),
                           {{"S", i}, {"K", k.asInteger(QStringLiteral("INCKEYNO"))}});
        }
    }

    // Unpriced lines at the stock card's price and VAT, no discount, as the ERP prices a bare line.
    executeSql(conn, QStringLiteral(
        "UPDATE TBLSIPATRA SET STHAR_BF = (SELECT S.SATIS_FIAT1 FROM TB_STOKSABIT S WHERE S.STOK_KODU = TBLSIPATRA.STOK_KODU),"
        " STHAR_KDV = (SELECT S.KDV_ORANI FROM TB_STOKSABIT S WHERE S.STOK_KODU = TBLSIPATRA.STOK_KODU)"
        " WHERE STHAR_BF = 0 AND STHAR_NF = 0 AND EXISTS (SELECT 1 FROM TB_STOKSABIT S WHERE S.STOK_KODU = TBLSIPATRA.STOK_KODU)"));
    // The statement above sets the stock card's gross price and VAT only on lines with neither
    // price and a matching card; this one then copies the gross price into the net, currency and
    // list prices wherever the net is still 0, so such a line ends with no discount. Lines whose
    // gross is still 0 stay unpriced.
    executeSql(conn, QStringLiteral("UPDATE TBLSIPATRA SET STHAR_NF = STHAR_BF, STHAR_DOVFIAT = STHAR_BF, LISTE_FIAT = STHAR_BF"
                                    " WHERE STHAR_NF = 0 AND STHAR_BF > 0"));

    // Header totals of the orders that have none, by the ERP's cent rules.
    TRecordSet m = openQuery(conn, QStringLiteral("SELECT FTIRSIP, FATIRS_NO FROM TBLSIPAMAS WHERE GENELTOPLAM = 0"));
    // Only orders whose grand total is 0 are recomputed, each from its own lines.
    for (; !m.eof(); m.next()) {
        const QString f = m.asString(QStringLiteral("FTIRSIP")), n = m.asString(QStringLiteral("FATIRS_NO"));
        TRecordSet k = openQuery(conn, QStringLiteral("SELECT STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV FROM TBLSIPATRA"
                                                      " WHERE STHAR_FTIRSIP = :F AND FISNO = :N"),
                                 {{"F", f}, {"N", n}});
        // Sums are kept in whole cents, each line rounded on its own. Example: quantity 3, gross
        // 15, net 12.50 and VAT 20 give gross 4500, net 3750 and VAT of 37.50 × 20 / 100 = 7.50,
        // that is 750 cents.
        qint64 brut = 0, net = 0, kdv = 0;
        for (; !k.eof(); k.next()) {
            const double miktar = k.asFloat(QStringLiteral("STHAR_GCMIK"));
            const qint64 satirNet = Tutar::kurusSayisi(k.asFloat(QStringLiteral("STHAR_NF")) * miktar);
            brut += Tutar::kurusSayisi(k.asFloat(QStringLiteral("STHAR_BF")) * miktar);
            net += satirNet;
            kdv += Tutar::kurusSayisi(double(satirNet) / 100.0 * k.asFloat(QStringLiteral("STHAR_KDV")) / 100.0);
        }
        // An order whose lines sum to no net amount keeps its zero header, so a later run picks it
        // up again.
        if (net == 0)
            continue;
        // The discount is gross minus net and the grand total net plus VAT; the example above
        // writes 45.00, 7.50, 7.50 and 45.00.
        executeSql(conn, QStringLiteral("UPDATE TBLSIPAMAS SET BRUTTUTAR = :B, SAT_ISKT = :I, KDV = :K, GENELTOPLAM = :G"
                                        " WHERE FTIRSIP = :F AND FATIRS_NO = :N"),
                   {{"B", double(brut) / 100.0},
                    {"I", double(brut - net) / 100.0},
                    {"K", double(kdv) / 100.0},
                    {"G", double(net + kdv) / 100.0},
                    {"F", f},
                    {"N", n}});
    }
}

} // namespace DemoVeriSevk
