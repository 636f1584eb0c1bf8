/*
 * Turns numbers, dates and times into display text using picture formats. formatValue picks the
 * path by the variant's type. Number pictures are split into sections by resimBolumleri, and each
 * section is read into place counts by resimBolumu. decimalDigits rounds on the decimal digit text
 * rather than on the binary double, and roundTo reuses the same digits to give a rounded double.
 * Date pictures are turned into Qt letters by qtDatePicture, and kisaTarihResmi widens the
 * locale's short date picture.
 */
#include "server/Bicim.h"
#include "server/RecordSet.h"
#include <cmath>

namespace Bicim {
namespace {

// |value| as decimal digits rounded half away from zero at `decimals`, after reducing to 15
// significant digits (the precision a double holds, so 1.005 is one and five thousandths).
void decimalDigits(double value, int decimals, QString &intPart, QString &fracPart)
{
    intPart.clear();
    fracPart.clear();
    value = std::fabs(value);
    if (!std::isfinite(value) || value == 0.0) {
        fracPart.fill(QLatin1Char('0'), decimals);
        return;
    }
    // Worked example, 1.005 at 2 decimals: e is "1.00500000000000e+00", digits become
    // "100500000000000", exp is 0, pointPos is 1 and keep is 3. digits[3] is '5', so the value
    // rounds up and the result is "1" and "01".
    const QString e = QString::number(value, 'e', 14); // d.dddddddddddddde[+-]XX
    QString digits = e.left(1) + e.mid(2, 14);
    int exp = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    // value = 0.<digits> * 10^(exp+1)
    int pointPos = exp + 1; // digits before the decimal point
    const int keep = pointPos + decimals;
    // The first kept place lies beyond the digits. For example, 0.0001 at 2 decimals gives
    // pointPos -3 and keep -1, so the result is all zeros.
    if (keep < 0) {
        fracPart.fill(QLatin1Char('0'), decimals);
        return;
    }
    if (keep < digits.size()) {
        const bool up = digits[keep] >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            // The carry runs through trailing nines. For 9.996 at 2 decimals, "999" becomes "000",
            // a '1' is prepended and pointPos becomes 2, giving "10" and "00".
            int i = keep - 1;
            while (i >= 0 && digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                digits.prepend(QLatin1Char('1'));
                ++pointPos;
            }
        }
    }
    // Place the decimal point.
    if (pointPos <= 0) {
        // A value below one gets leading zeros. For 0.006 at 2 decimals, rounding gives "1" with
        // pointPos -1, which becomes "01" with pointPos 0.
        digits = QString(-pointPos, QLatin1Char('0')) + digits;
        pointPos = 0;
    }
    if (digits.size() < pointPos + decimals)
        digits += QString(pointPos + decimals - digits.size(), QLatin1Char('0'));
    intPart = digits.left(pointPos);
    fracPart = digits.mid(pointPos, decimals);
    // intPart is empty for values below one. Callers treat that as zero or pad it to the picture's
    // minimum.
    while (intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
}

QString group(const QString &digits, const QLocale &locale)
{
    QString out;
    const QString sep = locale.groupSeparator();
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each group of three counted from the right. For "1234567" it is
        // placed at i = 1 and i = 4, giving "1,234,567" when the separator is ','.
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

// Every quote character is dropped, and the text between quotes is kept as literal.
QString unquote(const QString &s)
{
    QString out;
    for (const QChar c : s)
        if (c != QLatin1Char('"') && c != QLatin1Char('\''))
            out += c;
    return out;
}

QString formatSection(const QString &section, double value, const QLocale &locale, bool &anyDigit)
{
    const TResimBolumu r = resimBolumu(section);
    anyDigit = r.rakamVar;
    if (!r.rakamVar)
        return r.onEk;
    QString ip, fp;
    decimalDigits(value, r.maxOndalik, ip, fp);
    // Optional '#' places are trimmed, but never below the required '0' places. With "#,##0.0#",
    // 1234.5 gives fraction "50", which trims to "5", so the result is "1,234.5" in the locale's
    // marks.
    while (fp.size() > r.minOndalik && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    if (ip.size() < r.minTam)
        ip = QString(r.minTam - ip.size(), QLatin1Char('0')) + ip;
    QString number = r.binlik ? group(ip, locale) : ip;
    // With no required places, zero under "#.##" yields an empty number, so only the prefix and
    // suffix show.
    if (!fp.isEmpty())
        number += locale.decimalPoint() + fp;
    return r.onEk + number + r.sonEk;
}

// Delphi-style date picture -> Qt picture.
QString qtDatePicture(const QString &f)
{
    QString out;
    bool lastWasHour = false;
    // Runs of the same letter are counted without regard to case, so "DD" and "dd" convert the
    // same way.
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int run = 1;
        while (i + run < f.size() && f[i + run].toLower() == c)
            ++run;
        // Quoted text becomes a single-quoted Qt literal. An unclosed quote runs to the end of the
        // picture.
        if (f[i] == QLatin1Char('"') || f[i] == QLatin1Char('\'')) {
            const int end = int(f.indexOf(f[i], i + 1));
            const QString lit = f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            out += QLatin1Char('\'') + lit + QLatin1Char('\'');
            i = end < 0 ? int(f.size()) : end + 1;
            continue;
        }
        switch (c.unicode()) {
        // Day runs are capped at four letters. Runs longer than four still give "dddd".
        case 'd': out += QString(qMin(run, 4), QLatin1Char('d')); lastWasHour = false; break;
        case 'm':
            // "m" right after an hour means minutes, as in "hh:mm".
            out += lastWasHour ? QString(qMin(run, 2), QLatin1Char('m')) : QString(qMin(run, 4), QLatin1Char('M'));
            lastWasHour = false;
            break;
        // "y" and "yy" give a two-digit year. Any longer run gives "yyyy", so "yyy" shows four
        // digits.
        case 'y': out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); lastWasHour = false; break;
        case 'h': out += QString(qMin(run, 2), QLatin1Char('H')); lastWasHour = true; break;
        case 'n': out += QString(qMin(run, 2), QLatin1Char('m')); lastWasHour = false; break;
        case 's': out += QString(qMin(run, 2), QLatin1Char('s')); lastWasHour = false; break;
        case 'z': out += QStringLiteral("zzz"); lastWasHour = false; break;
        default:
            // Spaces and ':' keep the hour flag, so "hh:mm" and "hh mm" read the "m" as minutes.
            // Any other literal resets it, so in "dd.mm.yyyy" the "m" is a month.
            out += QString(run, f[i]);
            if (!f[i].isSpace() && f[i] != QLatin1Char(':'))
                lastWasHour = false;
            break;
        }
        i += run;
    }
    return out;
}

bool isDatePicture(const QString &f)
{
    static const QString letters = QStringLiteral("dmyhnsDMYHNS");
    // A picture with '0' or '#' is numeric. A date given such a format falls back to the short
    // date.
    if (f.isEmpty() || f.contains(QLatin1Char('0')) || f.contains(QLatin1Char('#')))
        return false;
    for (const QChar c : f)
        if (letters.contains(c))
            return true;
    return false;
}

} // namespace

double roundTo(double value, int decimals)
{
    QString ip, fp;
    decimalDigits(value, decimals, ip, fp);
    // The value is rebuilt from the digit text. For example, roundTo(1.005, 2) gives the double
    // nearest 1.01. An empty intPart counts as zero, and non-finite input gives 0.
    const double r = (ip.isEmpty() ? 0.0 : ip.toDouble()) + (fp.isEmpty() ? 0.0 : (QStringLiteral("0.") + fp).toDouble());
    return value < 0 ? -r : r;
}

QString formatFloat(const QString &format, double value, const QLocale &locale)
{
    if (format.isEmpty()) {
        // With no picture, the value uses up to 15 significant digits with the locale's decimal
        // mark.
        QString s = QString::number(value, 'g', 15);
        return s.replace(QLatin1Char('.'), locale.decimalPoint());
    }
    const QStringList secs = resimBolumleri(format);
    bool anyDigit = true;
    // The negative section formats the absolute value (decimalDigits drops the sign), so any minus
    // comes only from that section's literal text, as in "-,0.00".
    if (value < 0 && secs.size() >= 2 && !secs[1].isEmpty())
        return formatSection(secs[1], value, locale, anyDigit);
    // The zero section applies only to an exact 0.0. A value that merely rounds to zero uses the
    // first section.
    if (value == 0.0 && secs.size() >= 3 && !secs[2].isEmpty())
        return formatSection(secs[2], value, locale, anyDigit);
    const QString s = formatSection(secs[0], value, locale, anyDigit);
    // With a single section, -0.004 under "0.00" shows "0.00" without a minus. A text-only section
    // never gets a sign.
    if (value < 0 && anyDigit) {
        // Only a value that still shows a non-zero digit carries the sign.
        for (const QChar c : s)
            if (c.isDigit() && c != QLatin1Char('0'))
                return QLatin1Char('-') + s;
    }
    return s;
}

QString formatPrintf(const QString &format, double value, const QLocale &locale)
{
    // Without '%' the format text is ignored and the plain number is returned.
    if (!format.contains(QLatin1Char('%')))
        return formatFloat(QString(), value, locale);
    const TPrintfBicimi p = printfBicimi(format);
    QString body;
    // With no precision, two decimals are used. For example, "%2.2n" and "%n" both become the
    // picture ",0.00".
    const int dec = p.hassasiyet < 0 ? 2 : p.hassasiyet;
    const QString kesir = dec > 0 ? QStringLiteral(".") + QString(dec, QLatin1Char('0')) : QString();
    if (p.tur == QLatin1Char('n'))
        body = formatFloat(QStringLiteral(",0") + kesir, value, locale);
    else if (p.tur == QLatin1Char('f'))
        body = formatFloat(QStringLiteral("0") + kesir, value, locale);
    else if (p.tur == QLatin1Char('d'))
        body = QString::number(qint64(std::llround(value)));
    else
        body = formatFloat(QString(), value, locale);
    // The width pads on the left with spaces and never cuts a longer body.
    if (body.size() < p.genislik)
        body = QString(p.genislik - body.size(), QLatin1Char(' ')) + body;
    return p.once + body + p.sonra;
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    return value.toString(qtDatePicture(format));
}

namespace {
QString fullShortPictureImpl(const QLocale &locale)
{
    // Day and month with two digits and the full year, as the users' systems show them.
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Only short day and month runs are widened. For example, "d.M.yy" becomes "dd.MM.yyyy", while
    // runs of three or four M (month names) stay as they are.
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        int run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2)
            out += QStringLiteral("dd");
        else if (c == QLatin1Char('M') && run <= 2)
            out += QStringLiteral("MM");
        else if (c == QLatin1Char('y'))
            out += QStringLiteral("yyyy");
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}
} // namespace

QString shortDate(const QDate &date, const QLocale &locale)
{
    return date.isValid() ? locale.toString(date, kisaTarihResmi(locale)) : QString();
}

QString shortDateTime(const QDateTime &value, const QLocale &locale)
{
    if (!value.isValid())
        return QString();
    // The time is always 24-hour with seconds, whatever the locale's time format.
    return shortDate(value.date(), locale) + QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
}

QString formatValue(const QVariant &value, const QString &format, const QLocale &locale)
{
    // A null or invalid value shows as empty text in every format.
    if (value.isNull() || !value.isValid())
        return QString();
    if (Deger::isNumeric(value)) {
        if (format.isEmpty()) {
            // Without a format, floating values take the 15-digit form with the locale's mark, and
            // other numbers use their plain text with no grouping.
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                return formatFloat(QString(), value.toDouble(), locale);
            return value.toString();
        }
        if (format.contains(QLatin1Char('%')))
            return formatPrintf(format, value.toDouble(), locale);
        return formatFloat(format, value.toDouble(), locale);
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        // A QDate is treated as midnight, so without a date picture it shows as the short date
        // alone.
        const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        if (isDatePicture(format))
            return formatDateTime(format, dt);
        if (dt.time() == QTime(0, 0))
            return shortDate(dt.date(), locale);
        return shortDateTime(dt, locale);
    }
    case QMetaType::QTime:
        return value.toTime().toString(format.isEmpty() ? QStringLiteral("HH:mm:ss") : qtDatePicture(format));
    // A Bool that reaches this switch shows as empty text.
    case QMetaType::Bool:
        return QString();
    default:
        return value.toString();
    }
}

QStringList resimBolumleri(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    // Only ';' outside quotes splits sections. The quotes stay in the section text for unquote to
    // remove later. The list always has at least one element, and "a;" yields an empty second
    // section, which formatFloat treats as absent.
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out.append(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.append(cur);
    return out;
}

TResimBolumu resimBolumu(const QString &section)
{
    TResimBolumu r;
    int first = -1, last = -1, point = -1;
    QChar quote;
    // The first pass finds the picture span, from the first to the last of '0', '#', ',' or the
    // first '.', skipping quoted text.
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        } else if (c == QLatin1Char('.') && point < 0 && (first >= 0 || i + 1 < section.size())) {
            point = i;
            if (first < 0)
                first = i;
            last = qMax(last, i);
        } else if (c == QLatin1Char(',')) {
            r.binlik = true;
            if (first < 0)
                first = i;
            last = qMax(last, i);
        }
    }
    // A section with no picture characters is returned as plain text in onEk.
    if (first < 0) {
        r.onEk = unquote(section);
        return r;
    }
    r.rakamVar = true;
    int lastZero = 0;
    for (int i = first; i <= last; ++i) {
        const QChar c = section[i];
        const bool afterPoint = point >= 0 && i > point;
        if (c == QLatin1Char('0')) {
            if (afterPoint) {
                ++r.maxOndalik;
                // lastZero is the place of the last '0' after the point. In "0.#0" it is 2, so
                // both decimals become required.
                lastZero = i - point;
            } else {
                ++r.minTam;
            }
        } else if (c == QLatin1Char('#') && afterPoint) {
            ++r.maxOndalik;
        }
    }
    // A '0' after a '#' in the fraction makes every place up to it required.
    r.minOndalik = lastZero;
    r.onEk = unquote(section.left(first));
    r.sonEk = unquote(section.mid(last + 1));
    return r;
}

TPrintfBicimi printfBicimi(const QString &format)
{
    TPrintfBicimi p;
    // Worked example, "[%8.2f]": once is "[", genislik is 8, hassasiyet is 2, tur is 'f' and sonra
    // is "]".
    int i = int(format.indexOf(QLatin1Char('%')));
    if (i < 0) {
        p.once = format;
        p.tur = QLatin1Char('g');
        return p;
    }
    p.once = format.left(i);
    ++i;
    while (i < format.size() && format[i].isDigit())
        p.genislik = p.genislik * 10 + format[i++].digitValue();
    if (i < format.size() && format[i] == QLatin1Char('.')) {
        ++i;
        // A '.' with no digits after it sets the precision to 0, not to the -1 that means none.
        p.hassasiyet = 0;
        while (i < format.size() && format[i].isDigit())
            p.hassasiyet = p.hassasiyet * 10 + format[i++].digitValue();
    }
    // If the format ends before a kind letter, the kind is 'g' and sonra is empty.
    p.tur = i < format.size() ? format[i].toLower() : QLatin1Char('g');
    p.sonra = format.mid(i + 1);
    return p;
}

QString kisaTarihResmi(const QLocale &locale) { return fullShortPictureImpl(locale); }

} // namespace Bicim

