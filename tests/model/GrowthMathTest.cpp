/*
 * Checks the big-integer arithmetic behind the growth curves: exact truncation of a double, a
 * rounded-up power times a base, and whole powers of 10 and 3.
 */
#include "model/GrowthMath.h"

#include <gtest/gtest.h>

#include <cmath>

using growth::cpp_int;

TEST(GrowthMath, TruncToIntIsExact) {
    // 1000^8 is 10^24, but the nearest double lies slightly below it. The expected digits are the
    // exact value of that double, so rounding to a tidy number would fail here.
    EXPECT_EQ(growth::truncToInt(std::pow(1000.0, 8)), cpp_int("999999999999999983222784"));
    EXPECT_EQ(growth::truncToInt(29409.17), cpp_int(29409));
    EXPECT_EQ(growth::truncToInt(1e300).str().size(), 301u);
}

TEST(GrowthMath, CeilScaledPowMatchesDoubleWhileFinite) {
    // The rate is a float widened to double, which is not the same number as the double 1.03. At
    // exponent 1 the product is about 5.15 and rounds up to 6.
    const double rate = static_cast<double>(1.03f);
    EXPECT_EQ(growth::ceilScaledPow(rate, 0, 5.0), cpp_int(5));
    EXPECT_EQ(growth::ceilScaledPow(rate, 1, 5.0), cpp_int(6));
    EXPECT_EQ(growth::ceilScaledPow(rate, 9, 5.0), cpp_int(7));
    EXPECT_EQ(growth::ceilScaledPow(rate, 23000, 5.0), cpp_int(std::ceil(std::pow(rate, 23000) * 5.0)));
}

// Where the double overflows (hero from exponent 23959, companions from about 10000)
// the curve carries on: each step grows by the rate, never infinite, never flat.
TEST(GrowthMath, CeilScaledPowKeepsGrowingPastTheDoubleRange) {
    struct Case {
        float rate;
        double base;
        int first, last;
    };
    for (const Case& c :
         {Case{1.03f, 5.0, 23900, 24100}, Case{1.07f, 50.0, 10380, 10480}, Case{1.07f, 5e14, 9950, 10050}}) {
        const double rate = static_cast<double>(c.rate);
        cpp_int previous = growth::ceilScaledPow(rate, c.first, c.base);
        for (int k = c.first + 1; k <= c.last; ++k) {
            const cpp_int value = growth::ceilScaledPow(rate, k, c.base);
            ASSERT_GT(value, previous) << k;
            // value / previous == rate to about 12 significant digits
            const cpp_int ratio = value * 1000000000000LL / previous;
            // Multiplying by 10^12 before the integer division keeps the decimals of the ratio.
            // The quotient is small enough for a double even where the two values are not.
            ASSERT_NEAR(static_cast<double>(ratio) / 1e12, rate, 1e-11) << k;
            previous = value;
        }
    }
}

TEST(GrowthMath, ExactPowers) {
    EXPECT_EQ(growth::pow10(0), cpp_int(1));
    EXPECT_EQ(growth::pow10(10), cpp_int("10000000000"));
    EXPECT_EQ(growth::pow3(4), cpp_int(81));
}
