#pragma once

class TConnection;

// Demo shipments: the office desk's transferred orders in the ERP, their waybills and invoices.
namespace DemoVeriSevk {

// The transferred orders (tb_siparis 'E' with an ERP number) written as ERP orders on the day of
// their transfer, shipped on a waybill the day after; the demo dealer's waybills are invoiced the
// same day, the other customers' ship in part and wait for the office's invoice. Everything goes
// through the embedded ERP, as the office windows and the ERP's office would have written it.
void sevkiyatlariYaz(TConnection &conn);

// ERP orders the generators write directly get what the ERP fills itself when it saves an order:
// document and record dates (never after now), line numbers from 1, the line's date, prices from
// the stock card when a line has none, the representative and the header totals.
void erpSiparisleriniTamamla(TConnection &conn);

} // namespace DemoVeriSevk
