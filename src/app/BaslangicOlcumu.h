#pragma once
#include <QString>

class QWidget;

// Start-up timing aid, hidden and not for users: "--startup-timing" makes the program write one
// line to standard error at each moment of the start-up that the start-up benchmark measures,
//   velunor-an <moment> <microseconds since 1970-01-01 UTC>
// with the moments "giris-penceresi" (the login window first on screen, painted), "giris-kabul"
// (a login accepted, the login window closed) and "ana-pencere" (the main window ready after the
// login); the program then ends. Wall-clock time, so the starting process can subtract its own
// moment of start from it. With VELUNOR_OLCUM_ARAMA=N in the environment the program first types N
// searches into the search page and writes its resident size, "velunor-bellek <kB>".
namespace BaslangicOlcumu {

// Switches the aid on for this process: watches for the login window, and ends the program once
// the main window is ready.
void ac();
bool acik();

// Writes the moment's line (when the aid is on); a moment is written once per process.
void an(const char *ad);

// The login window was exposed; called once its first paint is on screen.
void girisPenceresiGorundu();
// The start-up after the login is done; the main window's pending paint runs first.
void anaPencereHazir(QWidget *anaPencere);

} // namespace BaslangicOlcumu
