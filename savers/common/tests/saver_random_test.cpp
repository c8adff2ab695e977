/*
 * Pins the random numbers the savers draw to exact values, so a change to the generator shows at
 * once. The generator keeps one shared seed, which SaverSeed sets and each draw advances, so the
 * tests seed it before drawing. SaverRandomBelow scales one such draw to a bound.
 */
#include <gtest/gtest.h>

#include <vector>

#include "saver_random.h"

namespace {

// Seeds afresh on every call, so the results do not depend on earlier draws.
std::vector<int16_t> first_draws(uint32_t seed, size_t count) {
    SaverSeed(seed);
    std::vector<int16_t> draws;
    for (size_t i = 0; i < count; ++i) {
        draws.push_back(SaverRand());
    }
    return draws;
}

TEST(SaverRandTest, StepsTheSeedByTheLinearCongruence) {
    EXPECT_EQ(first_draws(0, 5), (std::vector<int16_t>{38, 7719, 21238, 2437, 8855}));
    // 1 * 214013 + 2531011 is 2745024, and its bits 16-30 are 41, the first draw.
    EXPECT_EQ(first_draws(1, 5), (std::vector<int16_t>{41, 18467, 6334, 26500, 19169}));
    // 0xFFFFFFFF * 214013 + 2531011 wraps to 2316998, whose bits 16-30 are 35.
    EXPECT_EQ(first_draws(0xFFFFFFFFu, 1), (std::vector<int16_t>{35}));
}

TEST(SaverRandTest, LeavesBitThirtyOneOfTheSeedOut) {
    // About half of these seeds have bit 31 set; no draw is negative or above 32767.
    SaverSeed(0x80000000u);
    for (int i = 0; i < 10000; ++i) {
        int16_t draw = SaverRand();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
    }
}

struct BelowCase {
    uint32_t seed;
    int16_t n;
    int16_t expected;  // of the first draw
};

class SaverRandomBelowTest : public ::testing::TestWithParam<BelowCase> {};

TEST_P(SaverRandomBelowTest, ScalesTheDrawAndShiftsArithmetically) {
    SaverSeed(GetParam().seed);
    // The draw times n is shifted right by 15. With a draw of 41, n = 32767 gives 1343447 >> 15 =
    // 40, and n = -1 gives -41 >> 15 = -1.
    EXPECT_EQ(SaverRandomBelow(GetParam().n), GetParam().expected);
}

// Seed 1 draws 41 then 18467.
INSTANTIATE_TEST_SUITE_P(FirstDraws, SaverRandomBelowTest,
                         ::testing::Values(BelowCase{1, 10, 0}, BelowCase{1, 32767, 40},
                                           BelowCase{1, 1, 0}, BelowCase{1, -1, -1},
                                           BelowCase{1, -32768, -41}, BelowCase{1, 0, 0}));

TEST(SaverRandomBelowTest, StaysWithinTheBoundOnEitherSideOfZero) {
    SaverSeed(12345);
    // Even the largest draw stays below n: 32767 * 640 >> 15 is 639.
    for (int16_t n : {1, 2, 7, 640, 32767}) {
        for (int i = 0; i < 2000; ++i) {
            int16_t value = SaverRandomBelow(n);
            ASSERT_GE(value, 0) << n;
            ASSERT_LT(value, n) << n;
        }
    }
    // The shift rounds down, so a negative n itself can come out.
    for (int16_t n : {-1, -5, -32767}) {
        for (int i = 0; i < 2000; ++i) {
            int16_t value = SaverRandomBelow(n);
            ASSERT_GE(value, n) << n;
            ASSERT_LE(value, 0) << n;
        }
    }
}

}  // namespace
