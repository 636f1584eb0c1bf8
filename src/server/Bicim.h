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

// Rounds half away from zero at the given decimals after reducing to 15 significant digits,
// so that 1.005 shows as 1,01 like the amount the user typed.
double roundTo(double value, int decimals);

} // namespace Bicim
