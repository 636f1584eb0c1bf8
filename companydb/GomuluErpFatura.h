#pragma once
#include <QDate>
#include <QDateTime>
#include <QStringList>

class TConnection;

// The embedded ERP's invoicing of sales waybills, as the ERP's office does it: one or more saved
// waybills of one customer become one sales invoice. The waybills' stock movements become the
// invoice's lines as saved (quantities, prices, rates and amounts to the cent, nothing priced
// again), the invoice totals are the waybills' totals, and the customer gets one debit movement
// due after his payment term (TB_CARISABIT.VADE_GUNU). All in one transaction: a refused
// invoice leaves nothing behind.
namespace GomuluErpFatura {

// The series invoices are numbered in when none is given.
inline constexpr const char *VarsayilanSeri = "FTR";
// The ERP's document kind of a sales invoice (the numbering counter's kind).
inline constexpr int FaturaTuru = 1;

struct TIstek
{
    QStringList irsaliyeler; // waybill numbers, all of one customer
    QString seri = QString::fromLatin1(VarsayilanSeri);
    QString numara;          // a number of its own; empty: the next of the series
    QDateTime tarih;         // invoice date; invalid: now
    QDateTime kayitZamani;   // when the ERP records it; invalid: now (demo data written afterwards)
};

struct TFatura
{
    QString numara, cariKodu;
    QDateTime tarih;
    QDate vadeTarihi;
    int vadeGunu = 0;
    int kalemSayisi = 0;
    double genelToplam = 0;
};

// Writes the invoice; a refusal throws TDbError with the reason (unknown or already invoiced
// waybill, waybills of several customers, a date before a waybill's, a used number).
TFatura faturala(TConnection &conn, const TIstek &istek);

} // namespace GomuluErpFatura
