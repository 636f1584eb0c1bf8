#pragma once
#include <QString>
#include <QtGlobal>

// Money: every amount that is stored, compared or summed goes through here, so that a box
// showing 1.000,00 and a limit of 1.000,00 are the same amount. Amounts are rounded to the
// cent, halves away from zero, after reducing to 15 significant digits (binary noise such as
// 999.9999999999999 or 2.675 stored just below itself counts as the amount it stands for).
namespace Tutar {

// Whole cents.
qint64 kurusSayisi(double tutar);
// The amount rounded to the cent.
double kurus(double tutar);
// -1, 0 or 1 comparing the two amounts at the cent.
int karsilastir(double a, double b);
inline bool kucuk(double a, double b) { return karsilastir(a, b) < 0; }
inline bool esit(double a, double b) { return karsilastir(a, b) == 0; }
inline bool sifir(double a) { return kurusSayisi(a) == 0; }

} // namespace Tutar
