/*
 * Checks multiplication, division and sine on fixed-point numbers with 16 fraction bits, where
 * 65536 stands for one. The first two run over tables of operands and exact results, with the
 * rounding and overflow edges among them. Sine takes its angle as a fraction of a turn, 65536 to
 * the full turn, and is compared with the C library over several turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "fixed_point.h"

namespace {

// Shared by both tables: `b` is the second factor for products and the divisor for quotients.
struct FixedCase {
    FIXED a;
    FIXED b;
    FIXED expected;
};

constexpr FIXED one = FIXED_ONE;

class FixedMulTest : public ::testing::TestWithParam<FixedCase> {};

// 0x8000 * 1 is exactly half a unit and becomes 1, while 0x7FFF * 1 falls just short and becomes
// 0. 0x40000000 * 0x1FFFF gives 2147467264, which still fits; a factor of two gives 2^31 and is
// held at INT32_MAX.
TEST_P(FixedMulTest, RoundsHalvesAwayFromZeroAndSaturates) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FixedMul(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Products, FixedMulTest,
    ::testing::Values(FixedCase{one, one, one}, FixedCase{3 * one, -2 * one, -6 * one},
                      FixedCase{-3 * one, -2 * one, 6 * one}, FixedCase{0x8000, 1, 1},
                      FixedCase{-0x8000, 1, -1}, FixedCase{0x8000, -1, -1}, FixedCase{0x7FFF, 1, 0},
                      FixedCase{-0x7FFF, 1, 0}, FixedCase{0x40000000, 0x1FFFF, 2147467264},
                      FixedCase{0x40000000, 2 * one, INT32_MAX},
                      FixedCase{-0x40000000, 2 * one, INT32_MIN},
                      FixedCase{INT32_MAX, INT32_MAX, INT32_MAX},
                      FixedCase{INT32_MIN, INT32_MAX, INT32_MIN},
                      FixedCase{INT32_MIN, INT32_MIN, INT32_MAX}, FixedCase{INT32_MIN, 0, 0}));

class FixedDivTest : public ::testing::TestWithParam<FixedCase> {};

// Two thirds is 43690.67 units and rounds to 43691. A zero divisor gives the limit on the side of
// the dividend's sign, and 0 / 0 counts as positive.
TEST_P(FixedDivTest, RoundsHalvesAwayFromZeroAndSaturates) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FixedDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Quotients, FixedDivTest,
    ::testing::Values(FixedCase{one, one, one}, FixedCase{6 * one, -2 * one, -3 * one},
                      FixedCase{one, 3 * one, 21845}, FixedCase{2 * one, 3 * one, 43691},
                      FixedCase{-2 * one, 3 * one, -43691}, FixedCase{1, 2 * one, 1},
                      FixedCase{-1, 2 * one, -1}, FixedCase{1, -2 * one, -1},
                      FixedCase{1, 3 * one, 0}, FixedCase{32767 * one, one, 32767 * one},
                      FixedCase{INT32_MAX, 1, INT32_MAX}, FixedCase{INT32_MAX, -1, INT32_MIN},
                      FixedCase{INT32_MIN, -one, INT32_MAX}, FixedCase{INT32_MIN, one, INT32_MIN},
                      FixedCase{5, 0, INT32_MAX}, FixedCase{-5, 0, INT32_MIN},
                      FixedCase{0, 0, INT32_MAX}));

TEST(FixedSinTest, HitsTheQuarterTurnsExactly) {
    EXPECT_EQ(FixedSin(0), 0);
    EXPECT_EQ(FixedSin(16384), one);
    EXPECT_EQ(FixedSin(32768), 0);
    EXPECT_EQ(FixedSin(49152), -one);
    EXPECT_EQ(FixedSin(16384 + 65536), one);
    EXPECT_EQ(FixedSin(-16384), -one);
}

TEST(FixedSinTest, StaysWithinOneTenThousandthOverEveryAngleOfTheTurnAndBeyond) {
    const double pi = std::acos(-1.0);
    double worst = 0;
    // A 64-bit counter covers three turns either way, so negative angles and angles past a full
    // turn are measured too.
    for (int64_t t = -3 * 65536; t <= 3 * 65536; ++t) {
        double exact = std::sin(2 * pi * static_cast<double>(t) / 65536.0);
        double got = FixedSin(static_cast<FIXED>(t)) / 65536.0;
        worst = std::max(worst, std::fabs(got - exact));
    }
    EXPECT_LT(worst, 0.0001);
}

TEST(FixedSinTest, TakesTheFractionOfATurnOfLargeAngles) {
    for (FIXED t : {100, 20000, 40000, 60000}) {
        EXPECT_EQ(FixedSin(t + 1000 * 65536), FixedSin(t));
        EXPECT_EQ(FixedSin(t - 1000 * 65536), FixedSin(t));
    }
    // Only the low 16 bits of an angle count: those of INT32_MAX are 65535 and those of INT32_MIN
    // are 0.
    EXPECT_EQ(FixedSin(INT32_MAX), FixedSin(65535));
    EXPECT_EQ(FixedSin(INT32_MIN), 0);
}

}  // namespace
