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

// The one count of calendar days between two moments: whole days from `bas` to `son` as the
// calendar and the clock on the wall show them, truncated toward zero (negative when `son` is
// earlier). A daylight-saving change in between neither adds nor takes an hour. Every day count
// of the program (due dates, collections, aging, date ranges) goes through here.
qint64 gunFarki(const QDateTime &bas, const QDateTime &son);
qint64 gunFarki(const QDate &bas, const QDate &son);
}
