#pragma once
#include <QDate>

struct sqlite3;

namespace DemoVeri {

// What the analyses read, written into the seeding transaction after the catalogue, customers
// and representatives: a year of sales invoices with their returns, collections and account
// debits, purchases (today's among them), price history, open customer and supplier orders,
// the representatives' commission rates and a search log. Fixed for a size and a day.
void analizVerileriniYaz(sqlite3 *db, QDate bugun);

} // namespace DemoVeri
