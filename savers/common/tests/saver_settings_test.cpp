#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kernel/core/windows_directory.h"
#include "saver_profile.h"
#include "saver_settings.h"
#include "testing/session_fixture.h"

namespace {

int16_t enabled;
int16_t trail;
int16_t fade;
int16_t count;

const SAVERSETTING flex_like_settings[] = {
    {.key = "Flex On", .kind = SAVER_FLAG, .default_value = 1, .control = 3, .value = &enabled},
    {.key = "Flex Fade", .kind = SAVER_FLAG, .default_value = 0, .control = 6, .value = &fade},
    {.key = "Flex Length",
     .kind = SAVER_NUMBER,
     .default_value = 30,
     .control = 4,
     .low = 1,
     .high = 200,
     .message = "The length of the trail must be between 1 and 200",
     .value = &trail},
    {.key = "Flex Count", .kind = SAVER_NUMBER, .default_value = 25, .control = 5, .value = &count},
};

const SAVERMODULE compact_module = {"Flex", SAVER_YES_ONLY_Y, flex_like_settings, 4};
const SAVERMODULE other_module = {"Flex", SAVER_YES_UNLESS_N, flex_like_settings, 4};

class SaverSettingsTest : public platform::testing::SessionTest {
  protected:
    SaverSettingsTest() {
        session();
        enabled = trail = fade = count = -99;
    }

    std::string win_ini() {
        std::ifstream in(platform::windows_directory_host(config()) / "WIN.INI", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(SaverSettingsTest, ReadsTheDefaultsOfMissingKeys) {
    SaverReadSettings(&compact_module);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(fade, 0);
    EXPECT_EQ(trail, 30);
    EXPECT_EQ(count, 25);
}

TEST_F(SaverSettingsTest, ReadsStoredValuesAsTheyAreWithoutRangeChecks) {
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex On", ""));
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex Fade", "Yes"));
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex Length", "500"));
    SaverReadSettings(&compact_module);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(fade, 1);
    EXPECT_EQ(trail, 500);
    SaverReadSettings(&other_module);
    EXPECT_EQ(enabled, 1);
}

TEST_F(SaverSettingsTest, WritesEveryKeyInTableOrder) {
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex Fade", "yes"));
    SaverReadSettings(&compact_module);
    trail = -1;
    EXPECT_TRUE(SaverWriteSettings(&compact_module));
    EXPECT_EQ(win_ini(),
              "[Idle Visions]\r\nFlex Fade=y\r\nFlex On=y\r\nFlex Length=65535\r\n"
              "Flex Count=25\r\n");
}

TEST_F(SaverSettingsTest, ReportsTheEnabledFlagAndTheTitle) {
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex On", "n"));
    SaverReadSettings(&compact_module);
    int16_t flag = -1;
    EXPECT_STREQ(SaverReportInit(&compact_module, &flag), "Flex");
    EXPECT_EQ(flag, 0);
    enabled = 1;
    EXPECT_STREQ(SaverReportInit(&compact_module, &flag), "Flex");
    EXPECT_EQ(flag, 1);
}

struct RangeCase {
    int setting;  // index into the table
    int value;
    bool accepted;
};

class SaverRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SaverRangeTest, ComparesAsSignedSixteenBitValues) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(SaverInRange(&flex_like_settings[c.setting], static_cast<int16_t>(c.value)),
              c.accepted ? TRUE : FALSE)
        << c.value;
}

// 40000 reads as a negative 16-bit value, below every lower bound; a number without a message
// has no range.
INSTANTIATE_TEST_SUITE_P(Values, SaverRangeTest,
                         ::testing::Values(RangeCase{2, 0, false}, RangeCase{2, 1, true},
                                           RangeCase{2, 200, true}, RangeCase{2, 201, false},
                                           RangeCase{2, 40000, false}, RangeCase{3, 40000, true},
                                           RangeCase{3, -7, true}));

}  // namespace
