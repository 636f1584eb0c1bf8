#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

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

// The seven rates of a basket or order line (ISK1..ISK7, in the search's order).
using TOranlar = std::array<double, 7>;

// Net unit price of a line: the list price through the seven rates in order, the
// representative's extra discount last. Unrounded, as the search shows it.
double netFiyat(double liste, const TOranlar &oranlar, double cepIsk);

// One line's amounts, each to the cent: gross, net, VAT and net with VAT. The net of a line is
// its net unit price times the quantity, so whoever stores the unit price gets the same amount.
struct TSatirTutari
{
    double tutar = 0;
    double netToplam = 0;
    double kdvTutar = 0;
    double kdvliNetToplam = 0;
};
TSatirTutari satir(double liste, double net, double miktar, double kdvOrani);

// The chain for a document that takes six rates: the first five as they are, the sixth
// carrying the product of the sixth, the seventh and the extra discount, so that the six give
// the same net price.
std::array<double, 6> altiOran(const TOranlar &oranlar, double cepIsk);

} // namespace Tutar
