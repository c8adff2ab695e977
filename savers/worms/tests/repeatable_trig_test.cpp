#include "repeatable_trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The worms' own sine and cosine agree with the system's to within a few units in the last
// place, from small angles to the headings of a worm that has bounced for a long time.
TEST(RepeatableTrigTest, AgreesWithTheSystemsOverHeadingsOfEverySize) {
    for (double angle = -120000.0; angle <= 120000.0; angle += 0.937) {
        ASSERT_NEAR(RepeatableSin(angle), std::sin(angle), 1e-13) << angle;
        ASSERT_NEAR(RepeatableCos(angle), std::cos(angle), 1e-13) << angle;
    }
}

TEST(RepeatableTrigTest, IsExactAtTheQuarterTurns) {
    EXPECT_EQ(RepeatableSin(0.0), 0.0);
    EXPECT_EQ(RepeatableCos(0.0), 1.0);
    EXPECT_NEAR(RepeatableSin(1.5707963267948966), 1.0, 1e-16);
    EXPECT_NEAR(RepeatableCos(3.141592653589793), -1.0, 1e-16);
    EXPECT_NEAR(RepeatableSin(-1.5707963267948966), -1.0, 1e-16);
}

}  // namespace
