#pragma once
#include <QDate>
#include <QDateTime>

// The one clock of the program: "now" and "today" for aging, due dates and GETDATE().
// Tests fix it; the program reads the system clock.
namespace Saat {
QDateTime simdi();
QDate bugun();
// Fixes the clock (an invalid value returns to the system clock).
void ayarla(const QDateTime &an);
}
