// The search log summary taken apart for the not-found searches: labels, the marks the search
// adds, and summaries the log's width cut short.
#include "catalogue/BulunamayanAramalar.h"

#include <gtest/gtest.h>

namespace {

struct TDurum
{
    const char *kisit;
    const char *metin, *digerleri, *duzeltme;
    bool stoktaYok;
};

class KisitCozumu : public ::testing::TestWithParam<TDurum>
{
};

TEST_P(KisitCozumu, EtiketlerAyrilir)
{
    const TDurum &d = GetParam();
    const BulunamayanAramalar::TKisit k = BulunamayanAramalar::coz(QString::fromUtf8(d.kisit));
    EXPECT_EQ(k.metin, QString::fromUtf8(d.metin));
    EXPECT_EQ(k.digerleri, QString::fromUtf8(d.digerleri));
    EXPECT_EQ(k.duzeltme, QString::fromUtf8(d.duzeltme));
    EXPECT_EQ(k.stoktaYok, d.stoktaYok);
}

INSTANTIATE_TEST_SUITE_P(
    Ornekler, KisitCozumu,
    ::testing::Values(
        TDurum{"[Hızlı Arama]->{FREN BALATA} ", "FREN BALATA", "", "", false},
        TDurum{"[Hızlı Arama]->{FLITRE} [Düzeltme]->{FİLTRE} [Stokta Yok]->{x} ", "FLITRE", "", "FİLTRE", true},
        TDurum{"[Hızlı Arama]->{DİSK} [Araç Marka]->{FİAT} [Stok Durumu]->{Var} [Kampanya]->{x} [Yeni]->{x} ",
               "DİSK", "Araç Marka: FİAT, Stok Durumu: Var, Kampanya, Yeni", "", false},
        // No quick-search text; a value holding braces and brackets of its own.
        TDurum{"[Tedarikçi]->{A{B}C [X]} ", "", "Tedarikçi: A{B}C [X]", "", false},
        // Cut at the column's width in the middle of a value, and right after its brace.
        TDurum{"[Hızlı Arama]->{AMORTİSÖR} [Araç Model]->{DOBL", "AMORTİSÖR", "Araç Model: DOBL", "", false},
        TDurum{"[Hızlı Arama]->{AMORTİSÖR}", "AMORTİSÖR", "", "", false},
        TDurum{"", "", "", "", false}));

TEST(BulunamayanAramalar, AramaninKatladigiGibiKatlar)
{
    EXPECT_EQ(BulunamayanAramalar::katla(QStringLiteral("  şanzıman-yağı  frn.10234/k İĞNE ")),
              QStringLiteral("SANZIMANYAGI FRN10234K IGNE"));
    EXPECT_EQ(BulunamayanAramalar::katla(QStringLiteral("%% -- ")), QString());
}

} // namespace
