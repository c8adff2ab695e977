/*
 * Checks the routines that read and write single settings in the savers' section of WIN.INI. Flags
 * are read under both rules from the same stored text, and numbers pass through 16 bits in both
 * directions. The session starts in the fixture's constructor, so test bodies can use the profile
 * at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "saver_profile.h"
#include "testing/session_fixture.h"

namespace {

class SaverProfileTest : public platform::testing::SessionTest {
  protected:
    SaverProfileTest() { session(); }

    static std::string stored(LPCSTR key) {
        char value[32];
        // The default text tells a missing key from one stored with an empty value.
        int copied = GetProfileString(SAVER_SECTION, key, "(missing)", value, sizeof value);
        return std::string(value, static_cast<size_t>(copied));
    }
};

// One stored text and default, with the flag expected under each of the two rules.
struct FlagCase {
    std::optional<const char*> stored;  // nothing: the key is missing
    int16_t default_flag;
    int16_t only_y;    // read by the compact modules' rule
    int16_t unless_n;  // read by the other modules' rule
};

class SaverFlagTest : public SaverProfileTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SaverFlagTest, ReadsByTheModuleGroupsRule) {
    const FlagCase& c = GetParam();
    if (c.stored) {
        ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Fade On", *c.stored));
    }
    // Both rules read the same key, so any difference comes from the rule alone. An empty value,
    // "x" and "1" are no under the first and yes under the second. The default counts only for a
    // missing key: "y" wins over 0 and "n" over 1.
    EXPECT_EQ(SaverReadFlag("Fade On", c.default_flag, SAVER_YES_ONLY_Y), c.only_y);
    EXPECT_EQ(SaverReadFlag("Fade On", c.default_flag, SAVER_YES_UNLESS_N), c.unless_n);
}

INSTANTIATE_TEST_SUITE_P(Values, SaverFlagTest,
                         ::testing::Values(FlagCase{std::nullopt, 1, 1, 1},
                                           FlagCase{std::nullopt, 0, 0, 0}, FlagCase{"", 1, 0, 1},
                                           FlagCase{"y", 0, 1, 1}, FlagCase{"Y", 0, 1, 1},
                                           FlagCase{"yes", 0, 1, 1}, FlagCase{"n", 1, 0, 0},
                                           FlagCase{"No", 1, 0, 0}, FlagCase{"x", 1, 0, 1},
                                           FlagCase{"1", 1, 0, 1}));

TEST_F(SaverProfileTest, ReadsNumbersAsSixteenBitProfileIntegers) {
    EXPECT_EQ(SaverReadNumber("Clock size", 150), 150);
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Clock size", "42"));
    EXPECT_EQ(SaverReadNumber("Clock size", 150), 42);
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Clock size", "-5"));
    EXPECT_EQ(SaverReadNumber("Clock size", 150), -5);
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Clock size", "40000"));
    // The result is signed and holds 40000 as -25536; the cast recovers the number that was
    // stored.
    EXPECT_EQ(static_cast<uint16_t>(SaverReadNumber("Clock size", 150)), 40000);
}

TEST_F(SaverProfileTest, WritesFlagsInLowerCaseAndNumbersUnsigned) {
    ASSERT_TRUE(SaverWriteFlag("Fade On", 1));
    ASSERT_TRUE(SaverWriteFlag("Flex Fade", 0));
    ASSERT_TRUE(SaverWriteNumber("Clock size", 150));
    // All sixteen bits set, which must be written as 65535 and not as -1.
    ASSERT_TRUE(SaverWriteNumber("Life Delay", static_cast<uint16_t>(-1)));
    EXPECT_EQ(stored("Fade On"), "y");
    EXPECT_EQ(stored("Flex Fade"), "n");
    EXPECT_EQ(stored("Clock size"), "150");
    EXPECT_EQ(stored("Life Delay"), "65535");
}

}  // namespace
