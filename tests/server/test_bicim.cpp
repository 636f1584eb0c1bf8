/*
 * Checks the Bicim formatting helpers against fixed expected strings. The numeric cases are
 * picture formats with an optional negative section, printf-style patterns and type-driven value
 * formatting, and every number comes out with '.' between thousands and ',' before decimals. The
 * date cases cover the date and time patterns, the short date and the choice between a date with
 * or without its time.
 */
#include "server/Bicim.h"
#include <gtest/gtest.h>

TEST(Bicim, PictureFormatsInTurkish)
{
    // Each case gives a picture, a value and the exact text expected.
    struct Case { const char *fmt; double v; const char *out; };
    // A ',' before the digits asks for grouping and '.' marks the decimals; the part after ';'
    // formats negatives. For example, ',0.00' turns 1234.56 into "1.234,56", and ',0.' rounds
    // 1234.5 up to "1.235". '#' digits are optional, so "#,###.##" shows nothing at all for 0.
    const Case cases[] = {
        {",0.00;-,0.00", 1234.56, "1.234,56"},
        {",0.00;-,0.00", -1234.5, "-1.234,50"},
        {",0.00;-,0.00", 0, "0,00"},
        {",0.00 TL;-,0.00 TL", 1234567.891, "1.234.567,89 TL"},
        {",0.00 TL;-,0.00 TL", -5, "-5,00 TL"},
        {",0.;-,0.", 1234.5, "1.235"},
        {",0.;-,0.", -999.4, "-999"},
        {"###,##0.00", 1234.5, "1.234,50"},
        {"###,##0.00", 0.5, "0,50"},
        {"#,###.##", 1234.5, "1.234,5"},
        {"#,###.##", 1234, "1.234"},
        {"#,###.##", 0, ""},
        {"##.0000", 0.5, ",5000"},
        {"##.0000", 12.34567, "12,3457"},
        {"0.00", 1234.5, "1234,50"},
        {"0.00", 1.005, "1,01"},   // what the user typed, not the binary neighbour
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.001, "0,00"},  // no sign on a value that shows as zero
        {"0.00", 999.995, "1000,00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Bicim::formatFloat(c.fmt, c.v), QString::fromUtf8(c.out)) << c.fmt << " " << c.v;
}

TEST(Bicim, PrintfDatesAndValues)
{
    EXPECT_EQ(Bicim::formatPrintf("%2.2n", 1234.5), "1.234,50");
    // Width 8 pads on the left: four spaces before "5,00".
    EXPECT_EQ(Bicim::formatPrintf("%8.2n", 5), "    5,00");
    EXPECT_EQ(Bicim::formatPrintf("Toplam: %.2f TL", 5), "Toplam: 5,00 TL");
    const QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 3));
    // 'nn' and the 'mm' after 'hh' both give minutes; the 'mm' after 'dd' is the month.
    EXPECT_EQ(Bicim::formatDateTime("hh:nn:ss", dt), "09:05:03");
    EXPECT_EQ(Bicim::formatDateTime("dd.mm.yyyy hh:mm", dt), "07.03.2026 09:05");
    EXPECT_EQ(Bicim::shortDate(dt.date()), "07.03.2026");
    // A date-time with a time of day keeps its seconds; one at midnight shows only the date.
    EXPECT_EQ(Bicim::formatValue(QVariant(dt), {}), "07.03.2026 09:05:03");
    EXPECT_EQ(Bicim::formatValue(QVariant(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), {}), "07.03.2026");
    EXPECT_EQ(Bicim::formatValue(QVariant(12.5), {}), "12,5");
    // An integer is not grouped without a picture, but is grouped with one; a null value gives
    // empty text.
    EXPECT_EQ(Bicim::formatValue(QVariant(1234), {}), "1234");
    EXPECT_EQ(Bicim::formatValue(QVariant(1234), ",0.00"), "1.234,00");
    EXPECT_EQ(Bicim::formatValue(QVariant(), ",0.00"), "");
    EXPECT_DOUBLE_EQ(Bicim::roundTo(1.005, 2), 1.01);
    // Halves round away from zero, so -2.5 becomes -3.
    EXPECT_DOUBLE_EQ(Bicim::roundTo(-2.5, 0), -3.0);
}
