// The floating-point mask around the web engine: exceptions masked, rounding left alone, and
// everything as it was afterwards.
#include "common/KayanNoktaMaskesi.h"

#include <cfenv>
#include <gtest/gtest.h>

TEST(KayanNoktaMaskesi, MasksExceptionsOnlyAndRestores)
{
    const int yuvarlama = fegetround();
    ASSERT_EQ(fesetround(FE_UPWARD), 0);
#if defined(Q_OS_WIN)
    const unsigned int once = _controlfp(0, 0);
    {
        TKayanNoktaMaskesi maske;
        const unsigned int icinde = _controlfp(0, 0);
        EXPECT_EQ(icinde & _MCW_EM, unsigned(_MCW_EM));
        EXPECT_EQ(icinde & ~unsigned(_MCW_EM), once & ~unsigned(_MCW_EM)); // rounding, precision
    }
    EXPECT_EQ(_controlfp(0, 0), once);
#elif defined(__GLIBC__)
    feenableexcept(FE_DIVBYZERO);
    {
        TKayanNoktaMaskesi maske;
        EXPECT_EQ(fegetexcept(), 0);
        EXPECT_EQ(fegetround(), FE_UPWARD);
    }
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
    fedisableexcept(FE_DIVBYZERO);
#endif
    EXPECT_EQ(fegetround(), FE_UPWARD);
    fesetround(yuvarlama);
}
