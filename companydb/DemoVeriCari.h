#pragma once
#include <sqlite3.h>

namespace DemoVeriCari {
// The demo customers' account movements over this year and the previous one: an opening balance,
// sales invoices with their lines and extra texts, return invoices, payments and cheques, all in
// the ERP's tables. Runs after the customers and the catalogue are written, inside the seeding
// transaction; deterministic for a company and a day.
void cariHareketleriniYaz(sqlite3 *db);
}
