// Amount in words as printed on invoices.
#include "common/Yardimci.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <stdexcept>

namespace {

// One table row: mode picks the parts printed (0 lira and kuruş, 1 lira only ending in ".TL ", 2
// kuruş only ending in ".KR "), amount is the input and beklenen the exact UTF-16 text expected.
struct TutarOrnegi
{
    int mode;
    double amount;
    const char16_t *beklenen;
};

// Lets gtest name a failing row readably; 17 significant digits are enough to tell
// 0.30000000000000004 from 0.3.
void PrintTo(const TutarOrnegi &o, std::ostream *os)
{
    *os << "mode " << o.mode << ", amount " << std::setprecision(17) << o.amount;
}

class AmountInWordsTest : public ::testing::TestWithParam<TutarOrnegi>
{
};

TEST_P(AmountInWordsTest, WritesTheAmountOut)
{
    const auto &o = GetParam();
    EXPECT_EQ(AmountInWords(o.mode, o.amount), QString::fromUtf16(o.beklenen));
}

// Worked cases: 1234.56 splits into 1234, written BİN then İKİYÜZOTUZDÖRT, and 56 kuruş, ELLİALTI;
// 2.675 keeps its first two fraction digits, 67, with no rounding; 1.005 keeps 00, so nothing
// stands before ".KR "; 0.1 + 0.2 reads as 0.3 and is padded to 30, OTUZ.
INSTANTIATE_TEST_SUITE_P(
    Ornekler, AmountInWordsTest,
    ::testing::Values(
        // Nothing before either suffix for zero.
        TutarOrnegi{0, 0, u".TL / .KR "},
        TutarOrnegi{0, -0.0, u".TL / .KR "},
        TutarOrnegi{1, 100, u"YÜZ.TL "},
        TutarOrnegi{1, 1000, u"BİN.TL "},
        TutarOrnegi{1, 1000000, u"BİRMİLYON.TL "},
        TutarOrnegi{2, 0.05, u"BEŞ.KR "},
        TutarOrnegi{0, 12.345, u"ONİKİ.TL / OTUZDÖRT.KR "},
        TutarOrnegi{0, 1234.56, u"BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.KR "},
        TutarOrnegi{1, 1234.56, u"BİNİKİYÜZOTUZDÖRT.TL "},
        TutarOrnegi{2, 1234.56, u"ELLİALTI.KR "},
        // Only the thousands group that is exactly "one thousand" loses its "one".
        TutarOrnegi{1, 1001, u"BİNBİR.TL "},
        TutarOrnegi{1, 2000, u"İKİBİN.TL "},
        TutarOrnegi{1, 11000, u"ONBİRBİN.TL "},
        TutarOrnegi{1, 101000, u"YÜZBİRBİN.TL "},
        TutarOrnegi{1, 1001000, u"BİRMİLYONBİN.TL "},
        TutarOrnegi{1, 1001001, u"BİRMİLYONBİNBİR.TL "},
        TutarOrnegi{1, 990, u"DOKUZYÜZDOKSAN.TL "},
        TutarOrnegi{1, 1000000000, u"BİRMİLYAR.TL "},
        TutarOrnegi{1, 1e12, u"BİRTRİLYON.TL "},
        TutarOrnegi{1, 1e15, u"BİRKATRİLYON.TL "},
        TutarOrnegi{1, 1e17, u"YÜZKATRİLYON.TL "},
        TutarOrnegi{0, 123456789012.34,
                    u"YÜZYİRMİÜÇMİLYARDÖRTYÜZELLİALTIMİLYONYEDİYÜZSEKSENDOKUZBİNONİKİ.TL / OTUZDÖRT.KR "},
        TutarOrnegi{1, 999999999999999,
                    u"DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYON"
                    u"DOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL "},
        // Fraction: one digit is padded, further digits are cut, never rounded.
        TutarOrnegi{2, 0.1, u"ON.KR "},
        TutarOrnegi{0, 0.999, u".TL / DOKSANDOKUZ.KR "},
        TutarOrnegi{2, 2.675, u"ALTMIŞYEDİ.KR "},
        TutarOrnegi{2, 1.005, u".KR "},
        TutarOrnegi{2, 1e-7, u".KR "},
        // The shortest text with 15 significant digits hides binary noise.
        TutarOrnegi{2, 0.1 + 0.2, u"OTUZ.KR "},
        TutarOrnegi{0, 19.99, u"ONDOKUZ.TL / DOKSANDOKUZ.KR "}));

TEST(AmountInWords, RejectsWhatIsNotAnAmount)
{
    EXPECT_THROW(AmountInWords(0, -1), std::invalid_argument);
    // The table accepts -0.0, so negative zero counts as zero while a single cent below it is
    // refused.
    EXPECT_THROW(AmountInWords(0, -0.01), std::invalid_argument);
    EXPECT_THROW(AmountInWords(0, std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(AmountInWords(0, std::numeric_limits<double>::infinity()), std::invalid_argument);
    // More than eighteen integer digits do not fit the six groups.
    EXPECT_THROW(AmountInWords(1, 1e18), std::invalid_argument);
}

TEST(AmountInWords, DoesNotDependOnTheDecimalSeparator)
{
    // The process-wide default locale is saved here and put back before the comparison, so later
    // tests keep the locale they started with.
    const QLocale onceki;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A locale-aware conversion gives 1234.56 under the US locale and 1234,56 under the Turkish
    // one; the words must not change with it.
    const QString ingilizce = AmountInWords(0, 1234.56);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString turkce = AmountInWords(0, 1234.56);
    QLocale::setDefault(onceki);
    EXPECT_EQ(ingilizce, turkce);
}

} // namespace
