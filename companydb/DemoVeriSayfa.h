#pragma once
class TConnection;

namespace CompanyDb {

// The demo dealer whose pages the demo shows first (login "120.01.001").
inline constexpr const char *DemoBayi = "120.01.001";

// What the pages of the demo users still lack after the rest of the demo company: the virtual-POS
// announcement picture, card-payment receipts of the demo dealer (and of today, for the
// representative's report), open ERP order lines with dates inside the order-balance lists' default
// range, and open ship/cancel requests over those lines. Fixed for a day; runs inside the seeding
// transaction, after the customers, representatives and payments are written.
void sayfaDemoVerileriniYaz(TConnection &conn);

} // namespace CompanyDb
