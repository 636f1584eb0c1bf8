#pragma once
class TConnection;

namespace CompanyDb {
// Demo content: messages for dealers, representatives and a terminal, banner and footer pictures
// (drawn here), scrolling texts. Runs inside the seeding transaction.
void demoMesajlariniYaz(TConnection &conn);
} // namespace CompanyDb
