// Waybill to sales invoice in the embedded ERP. The waybill's stock movements are not copied:
// they become the invoice's (FTIRSIP '1', BGTIP 'F', IRSALIYE_NO/IRSALIYE_TARIH naming the
// waybill), so the goods leave the warehouse once and the delivery figures count them once. The
// waybill header stays; a waybill is invoiced when an invoice line names it.
#include "companydb/GomuluErpFatura.h"
#include "companydb/GomuluErp.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QSet>

namespace GomuluErpFatura {

namespace {

// Operation name that every refusal in this file carries as the first TDbError argument.
const QString Islem = QStringLiteral("ERP fatura kaydı");

// Never returns, so any failing check below stops the invoice before tx.commit() is reached.
[[noreturn]] void reddet(const QString &neden) { throw TDbError(Islem, QString(), neden); }

// Seconds-resolution text used for every date column written here. Milliseconds never reach the
// database.
QString zamanMetni(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// One waybill as read inside the transaction: its header row, plus its lines' keys, quantities and
// condition codes.
struct TIrsaliye
{
    QString no;
    TRecordSet baslik, kalemler;
};

} // namespace

// Reads and checks every waybill, picks or reserves the invoice number, then writes the invoice
// header, moves the waybill lines onto it, copies the extra texts and posts the customer debit
// before committing. The returned TFatura carries the number, customer, dates, term, total and
// moved-line count.
TFatura faturala(TConnection &conn, const TIstek &istek)
{
    // Numbers are trimmed and compared upper-cased, and the first spelling is kept. For example "
    // A1 " and "a1" give the single entry "A1".
    QStringList nolar;
    QSet<QString> gorulen;
    for (const QString &n : istek.irsaliyeler) {
        const QString t = n.trimmed();
        if (!t.isEmpty() && !gorulen.contains(t.toUpper())) {
            gorulen.insert(t.toUpper());
            nolar.append(t);
        }
    }
    // A list that is empty or holds only blanks is refused before any transaction is opened.
    if (nolar.isEmpty())
        reddet(QStringLiteral("Faturalanacak irsaliye verilmedi."));

    TFatura f;
    f.tarih = istek.tarih.isValid() ? istek.tarih : Saat::simdi();
    // Cutting milliseconds makes f.tarih equal to what zamanMetni writes, so the waybill-date
    // check compares the stored value.
    f.tarih.setTime(QTime(f.tarih.time().hour(), f.tarih.time().minute(), f.tarih.time().second()));

    TTransaction tx(conn);
    // Everything is read again inside the transaction: a second office user invoicing the same
    // waybill meanwhile is refused here, not after the fact.
    QList<TIrsaliye> irsaliyeler;
    for (const QString &no : std::as_const(nolar)) {
        TIrsaliye irs{no, openQuery(conn, QStringLiteral("SELECT * FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = :N"),
                                    {{"N", no}}),
                      {}};
        if (irs.baslik.isEmpty())
            reddet(QStringLiteral("İrsaliye bulunamadı: %1").arg(no));
        const QString cari = irs.baslik.asString(QStringLiteral("CARI_KODU"));
        // The first waybill fixes the customer, and each later one must name the same customer,
        // ignoring case.
        if (f.cariKodu.isEmpty())
            f.cariKodu = cari;
        else if (cari.compare(f.cariKodu, Qt::CaseInsensitive) != 0)
            reddet(QStringLiteral("İrsaliyeler tek bir cariye ait olmalı: %1 %2 carisinin, %3 %4 carisinin.")
                       .arg(irsaliyeler.first().no, f.cariKodu, no, cari));
        // A waybill counts as invoiced when an invoice line of the same customer names it in
        // IRSALIYE_NO.
        const TRecordSet fatura = openQuery(
            conn,
            QStringLiteral("SELECT FISNO FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND IRSALIYE_NO = :N AND STHAR_CARIKOD = :C"),
            {{"N", no}, {"C", cari}});
        if (!fatura.isEmpty())
            reddet(QStringLiteral("İrsaliye zaten faturalandı: %1 (fatura %2)").arg(no, fatura.asString(QStringLiteral("FISNO"))));
        // INCKEYNO is what the line move keys on, while quantity and condition code feed the
        // header. The ORDER BY fixes the invoice line order.
        irs.kalemler = openQuery(conn,
                                 QStringLiteral("SELECT INCKEYNO, STHAR_GCMIK, KOSULKODU FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'"
                                                " AND FISNO = :N AND STHAR_CARIKOD = :C ORDER BY SIRA, INCKEYNO"),
                                 {{"N", no}, {"C", cari}});
        if (irs.kalemler.isEmpty())
            reddet(QStringLiteral("İrsaliyede kalem yok: %1").arg(no));
        const QDateTime irsTarihi = irs.baslik.asDateTime(QStringLiteral("TARIH"));
        // A waybill with no valid date skips this check, and an invoice at the same second passes.
        if (irsTarihi.isValid() && f.tarih < irsTarihi)
            reddet(QStringLiteral("Fatura tarihi irsaliye tarihinden önce olamaz: %1 (%2)")
                       .arg(no, irsTarihi.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        irsaliyeler.append(irs);
    }

    const TRecordSet kart = openQuery(
        conn, QStringLiteral("SELECT VADE_GUNU, PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = :C"), {{"C", f.cariKodu}});
    if (kart.isEmpty())
        reddet(QStringLiteral("Cari bulunamadı: %1").arg(f.cariKodu));
    // The due date is the invoice day plus the customer's term. A term of 30 gives the day 30 days
    // after the invoice date, and a term of 0 gives the invoice day itself.
    f.vadeGunu = int(kart.asInteger(QStringLiteral("VADE_GUNU")));
    f.vadeTarihi = f.tarih.date().addDays(f.vadeGunu);

    if (istek.numara.trimmed().isEmpty()) {
        // An empty requested number takes the next reserved number of the trimmed series for
        // invoice documents (FTIRSIP '1').
        f.numara = TGomuluErp::siradakiNumara(conn, FaturaTuru, QStringLiteral("1"), istek.seri.trimmed());
    } else {
        f.numara = istek.numara.trimmed();
        // The 15-character limit matches the width belgeNumarasi pads automatic numbers to.
        if (f.numara.size() > 15)
            reddet(QStringLiteral("Belge numarası 15 karakterden uzun: %1").arg(f.numara));
        // A manual number is only checked against existing invoice headers (FTIRSIP '1').
        if (!openQuery(conn, QStringLiteral("SELECT 1 AS X FROM TBLFATUIRS WHERE FTIRSIP = '1' AND FATIRS_NO = :N"),
                       {{"N", f.numara}})
                 .isEmpty())
            reddet(QStringLiteral("Bu belge numarası kullanılmış: %1").arg(f.numara));
    }

    // The waybills' totals carried in whole cents; the header fields of the first waybill that
    // has them.
    const TRecordSet &ilk = irsaliyeler.first().baslik;
    // Whole-cent sums avoid floating drift across waybills. For example, 10.10 and 20.20 add as
    // 1010 + 2020 = 3030 and are written as 30.30.
    qint64 brut = 0, iskonto = 0, kdv = 0, genel = 0;
    double miktar = 0;
    bool kosullu = false;
    QString plasiyer, proje, kosulKodu;
    for (const TIrsaliye &irs : std::as_const(irsaliyeler)) {
        brut += Tutar::kurusSayisi(irs.baslik.asFloat(QStringLiteral("BRUTTUTAR")));
        iskonto += Tutar::kurusSayisi(irs.baslik.asFloat(QStringLiteral("SAT_ISKT")));
        kdv += Tutar::kurusSayisi(irs.baslik.asFloat(QStringLiteral("KDV")));
        genel += Tutar::kurusSayisi(irs.baslik.asFloat(QStringLiteral("GENELTOPLAM")));
        // One conditional waybill ('E') makes the whole invoice conditional.
        kosullu = kosullu || irs.baslik.asString(QStringLiteral("KOSULLU")) == QLatin1String("E");
        if (plasiyer.isEmpty())
            plasiyer = irs.baslik.asString(QStringLiteral("PLA_KODU"));
        if (proje.isEmpty())
            proje = irs.baslik.asString(QStringLiteral("PROJE_KODU"));
        TRecordSet k = irs.kalemler;
        for (k.first(); !k.eof(); k.next()) {
            // The quantity is summed over every line of every waybill and stored as
            // FATKALEM_ADEDI. The condition code is the first non-empty one met in line order.
            miktar += k.asFloat(QStringLiteral("STHAR_GCMIK"));
            if (kosulKodu.isEmpty())
                kosulKodu = k.asString(QStringLiteral("KOSULKODU"));
        }
    }
    // The customer card's salesperson is used only when no waybill header named one.
    if (plasiyer.isEmpty())
        plasiyer = kart.asString(QStringLiteral("PLASIYER_KODU"));
    f.genelToplam = double(genel) / 100.0;

    // The first waybill's branch is used for the header, the extra texts and the debit row alike.
    const int sube = int(ilk.asInteger(QStringLiteral("SUBE_KODU")));
    const QString tarih = zamanMetni(f.tarih);
    TQuery h(conn);
    h.setSql(QStringLiteral(
        "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, FIYATTARIHI, ODEMETARIHI, ACIKLAMA,"
        " KOD1, KOD2, PLA_KODU, PROJE_KODU, EFATURA, KOSULLU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KAYITTARIHI,"
        " KDV_DAHILMI, EXPORTREFNO, KOSULKODU, ODEMEGUNU, FATKALEM_ADEDI) VALUES (:SUBE, '1', :N, :C, :TARIH, 2, :TARIH,"
        " :VADE, :ACIKLAMA, :KOD1, :KOD2, :PLA, :PROJE, :EF, :KOSULLU, :B, :I, :K, :G, :KAYIT, 'H', '', :KOSUL, :GUN,"
        " :MIKTAR)"));
    h.setParam("SUBE", sube);
    h.setParam("N", f.numara);
    h.setParam("C", f.cariKodu);
    h.setParam("TARIH", tarih);
    h.setParam("VADE", zamanMetni(f.vadeTarihi.startOfDay()));
    // One waybill's own texts go with it; several have no one text.
    const bool tek = irsaliyeler.size() == 1;
    h.setParam("ACIKLAMA", tek ? ilk.asString(QStringLiteral("ACIKLAMA")) : QString(QLatin1String("")));
    h.setParam("KOD1", tek ? ilk.asString(QStringLiteral("KOD1")) : QString(QLatin1String("")));
    h.setParam("KOD2", tek ? ilk.asString(QStringLiteral("KOD2")) : QString(QLatin1String("")));
    h.setParam("PLA", plasiyer);
    h.setParam("PROJE", proje);
    h.setParam("EF", ilk.asString(QStringLiteral("EFATURA")));
    h.setParam("KOSULLU", kosullu ? QStringLiteral("E") : QStringLiteral("H"));
    h.setParam("B", double(brut) / 100.0);
    h.setParam("I", double(iskonto) / 100.0);
    h.setParam("K", double(kdv) / 100.0);
    h.setParam("G", f.genelToplam);
    // The record time is the request's kayitZamani when valid, otherwise now, independent of the
    // invoice date.
    h.setParam("KAYIT", zamanMetni(istek.kayitZamani.isValid() ? istek.kayitZamani : Saat::simdi()));
    h.setParam("KOSUL", kosulKodu);
    h.setParam("GUN", f.vadeGunu);
    h.setParam("MIKTAR", miktar);
    h.execute();

    TQuery s(conn);
    // The lines are moved, not copied: their FISNO and type are rewritten to the invoice, so stock
    // leaves once.
    s.setSql(QStringLiteral("UPDATE TBLSTHAR SET FISNO = :F, STHAR_FTIRSIP = '1', STHAR_BGTIP = 'F', SIRA = :SIRA,"
                            " STHAR_ODEGUN = :GUN, IRSALIYE_NO = :IRS, IRSALIYE_TARIH = :IRSTARIH WHERE INCKEYNO = :K"));
    for (const TIrsaliye &irs : std::as_const(irsaliyeler)) {
        TRecordSet k = irs.kalemler;
        for (k.first(); !k.eof(); k.next()) {
            s.setParam("F", f.numara);
            // SIRA is renumbered across all waybills in read order. Three lines then two become 1
            // to 5, and f.kalemSayisi ends at 5.
            s.setParam("SIRA", ++f.kalemSayisi);
            s.setParam("GUN", f.vadeGunu);
            s.setParam("IRS", irs.no);
            // A waybill with a null TARIH leaves IRSALIYE_TARIH null rather than writing text from
            // an invalid date.
            s.setParam("IRSTARIH", irs.baslik.value(QStringLiteral("TARIH")).isNull()
                                       ? QVariant()
                                       : QVariant(zamanMetni(irs.baslik.asDateTime(QStringLiteral("TARIH")))));
            s.setParam("K", k.asInteger(QStringLiteral("INCKEYNO")));
            // Anything but one updated row means the line read above no longer exists, and the
            // whole invoice is refused.
            if (s.execute() != 1)
                reddet(QStringLiteral("İrsaliye kalemi değişti: %1").arg(irs.no));
        }
    }

    // The first waybill's extra texts (parcels, carrier) are the invoice's.
    executeSql(conn,
               QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6,"
                              " ACIK7, ACIK8, ACIK9, ACIK10, ACIK11, ACIK12, ACIK13, ACIK14) SELECT :SUBE, '1', :F, CKOD,"
                              " ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6, ACIK7, ACIK8, ACIK9, ACIK10, ACIK11, ACIK12, ACIK13,"
                              " ACIK14 FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO = :N AND CKOD = :C"),
               {{"SUBE", sube}, {"F", f.numara}, {"N", irsaliyeler.first().no}, {"C", f.cariKodu}});

    // The customer's debit, at the invoice's own date and time: the statement hands that date
    // to the invoice window, which finds the header by it.
    executeSql(conn,
               QStringLiteral("INSERT INTO TBLCAHAR (SUBE_KODU, CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,"
                              " BORC, ALACAK, PLASIYER_KODU) VALUES (:SUBE, :C, :TARIH, :VADE, :F, :ACIKLAMA, 'B', :G, 0,"
                              " :PLA)"),
               {{"SUBE", sube},
                {"C", f.cariKodu},
                {"TARIH", tarih},
                {"VADE", zamanMetni(f.vadeTarihi.startOfDay())},
                {"F", f.numara},
                {"ACIKLAMA", QStringLiteral("Satış Faturası")},
                {"G", f.genelToplam},
                {"PLA", plasiyer}});
    // Reached only after every check and write above succeeded. The number reserved by
    // siradakiNumara is part of this same transaction.
    tx.commit();
    // The caller receives the number and total that were written, plus the count of moved lines.
    return f;
}

} // namespace GomuluErpFatura
