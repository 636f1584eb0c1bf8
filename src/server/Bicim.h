#pragma once
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

// The product's display formats, with the user's locale (QLocale() by default).
//   ",0.00;-,0.00"  ",0.00 TL;-,0.00 TL"  ",0.;-,0."  "###,##0.00"  "#,###.##"  "##.0000"  "0.00"
//   "%2.2n"  "hh:nn:ss"  "dd.mm.yyyy"  and an empty format for the plain value.
namespace Bicim {

// Picture format: sections "positive;negative;zero", 0 and # digits, ',' thousands, '.' decimal.
QString formatFloat(const QString &format, double value, const QLocale &locale = QLocale());
// "%w.pn", "%.pf", "%d": the printf-like forms used in captions.
QString formatPrintf(const QString &format, double value, const QLocale &locale = QLocale());
// Date and time pictures: d dd m mm yyyy h hh n nn s ss.
QString formatDateTime(const QString &format, const QDateTime &value);
QString shortDate(const QDate &date, const QLocale &locale = QLocale());
QString shortDateTime(const QDateTime &value, const QLocale &locale = QLocale());

// Whatever the value's type: numbers through formatFloat/formatPrintf, dates through the
// date pictures or the short date, everything else as text.
QString formatValue(const QVariant &value, const QString &format, const QLocale &locale = QLocale());

// A picture format read once, for those who translate it (the spreadsheet export).
QStringList resimBolumleri(const QString &format); // "positive;negative;zero", quotes respected
struct TResimBolumu
{
    bool rakamVar = false; // false: the section is plain text, held in onEk
    QString onEk;          // literal text before the digits, quotes removed
    QString sonEk;         // literal text after the digits, quotes removed
    bool binlik = false;   // ',' anywhere among the digits
    int minTam = 0;        // '0' places before the point
    int minOndalik = 0;    // '0' places after the point
    int maxOndalik = 0;    // '0' and '#' places after the point
};
TResimBolumu resimBolumu(const QString &section);

// "%w.pk" read: text before and after, width, precision (-1 when none) and kind (n, f, d, g).
struct TPrintfBicimi
{
    QString once;
    QString sonra;
    int genislik = 0;
    int hassasiyet = -1;
    QChar tur;
};
TPrintfBicimi printfBicimi(const QString &format);

// The locale's short date picture in Qt's letters, with two-digit day and month and the full year.
QString kisaTarihResmi(const QLocale &locale = QLocale());

// Rounds half away from zero at the given decimals after reducing to 15 significant digits,
// so that 1.005 shows as 1,01 like the amount the user typed.
double roundTo(double value, int decimals);

} // namespace Bicim
