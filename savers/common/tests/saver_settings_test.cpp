/*
 * Checks the shared routines that work from a module's settings table: reading at load, writing
 * back, reporting the enabled flag, and the two range checks. The tables point at variables in
 * this file, so a test can read a result there or plant a value without a loaded module. Tests
 * that touch WIN.INI use a session fixture; the range tests need only the tables and variables.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kernel/core/windows_directory.h"
#include "saver_profile.h"
#include "saver_settings.h"
#include "testing/session_fixture.h"

namespace {

// Shared by all the tests here, as the tables hold their addresses. The session fixture resets
// them before each of its tests, and the run value tests set the one they use.
int16_t enabled;
int16_t trail;
int16_t fade;
int16_t count;
int16_t delay;
int16_t invader;

// The order matters: it is the order of writing, and the range cases below pick entries by index,
// 2 for the length with its range of 1 to 200 and 3 for the count without one.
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

const SAVERMODULE compact_module = {
    .title = "Flex", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(flex_like_settings)};
// Same table and variables as the module above, so the two differ only in how they read a flag.
const SAVERMODULE other_module = {
    .title = "Flex", .flag_rule = SAVER_YES_UNLESS_N, SAVER_TABLE(flex_like_settings)};

// The kinds beyond flags and unsigned numbers: a signed number and a letter chosen by radio
// buttons.
const SAVERSETTING signed_and_choice_settings[] = {
    {.key = "Life Delay",
     .kind = SAVER_SIGNED,
     .default_value = 250,
     .control = 14,
     .low = 0,
     .high = 32767,
     .message = "Delay cannot be a negative number",
     .value = &delay},
    {.key = "Raiders Invader is",
     .kind = SAVER_CHOICE,
     .default_value = 'M',
     .control = 104,
     .value = &invader,
     .choices = "MPWR"},
};
// Kept apart from the other table so that its two entries are read and written on their own.
const SAVERMODULE signed_and_choice_module = {
    .title = "Kinds", .flag_rule = SAVER_YES_UNLESS_N, SAVER_TABLE(signed_and_choice_settings)};

class SaverSettingsTest : public platform::testing::SessionTest {
  protected:
    SaverSettingsTest() {
        session();
        // No default or expected result equals -99, so a variable that was never filled in stands
        // out.
        enabled = trail = fade = count = delay = invader = -99;
    }

    std::string win_ini() {
        // Opened in binary so that the line ends are compared as the bytes in the file.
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
    // Above the dialog's limit of 200, and still read as 500: ranges are applied by the dialog and
    // for a drawing run, not at load.
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex Length", "500"));
    SaverReadSettings(&compact_module);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(fade, 1);
    EXPECT_EQ(trail, 500);
    // The same empty "Flex On" that gave 0 above is yes under the other rule.
    SaverReadSettings(&other_module);
    EXPECT_EQ(enabled, 1);
}

TEST_F(SaverSettingsTest, WritesEveryKeyInTableOrder) {
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Flex Fade", "yes"));
    SaverReadSettings(&compact_module);
    // Out of range as well, which does not stop the write; the unsigned format turns it into
    // 65535.
    trail = -1;
    EXPECT_TRUE(SaverWriteSettings(&compact_module));
    // "Flex Fade" was already in the file, so it keeps its place at the top and only its value
    // changes from "yes" to "y". The other keys are added after it in table order.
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
    // Changed without touching WIN.INI, which still says "n": the report takes the flag from the
    // variable and does not read the file again.
    enabled = 1;
    EXPECT_STREQ(SaverReportInit(&compact_module, &flag), "Flex");
    EXPECT_EQ(flag, 1);
}

TEST_F(SaverSettingsTest, CountsTheTableItself) {
    // SAVER_TABLE takes the count from the array, so it follows when an entry is added or removed.
    EXPECT_EQ(compact_module.setting_count, 4);
    EXPECT_EQ(signed_and_choice_module.setting_count, 2);
}

TEST_F(SaverSettingsTest, ReadsAndWritesASignedNumberAndAChosenLetter) {
    SaverReadSettings(&signed_and_choice_module);
    EXPECT_EQ(delay, 250);
    EXPECT_EQ(invader, 'M');
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Life Delay", "-5"));
    // Only the first letter of the stored text is kept, so "Walker" becomes 'W', and writing puts
    // back a single letter.
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Raiders Invader is", "Walker"));
    SaverReadSettings(&signed_and_choice_module);
    EXPECT_EQ(delay, -5);
    EXPECT_EQ(invader, 'W');
    invader = 'R';
    EXPECT_TRUE(SaverWriteSettings(&signed_and_choice_module));
    // A signed number is written as -5, where the unsigned format would have given 65531.
    EXPECT_EQ(win_ini(), "[Idle Visions]\r\nLife Delay=-5\r\nRaiders Invader is=R\r\n");
}

// The value placed in a variable and the value a drawing run should get for it.
struct ClampCase {
    const char* name;
    int16_t* variable;
    int16_t stored;
    int16_t run_value;
};

class SaverRunValueTest : public ::testing::TestWithParam<ClampCase> {};

// Unsigned numbers compare unsigned (40000 is above 200, not below 1), signed ones signed; a
// number without a range and a variable of no setting come as they are.
TEST_P(SaverRunValueTest, BringsANumberIntoTheDialogsRange) {
    const ClampCase& c = GetParam();
    *c.variable = c.stored;
    // The setting is found by the address of its variable, so the module must be the one whose
    // table holds it. Only `delay` belongs to the second module.
    const SAVERMODULE* module = c.variable == &delay ? &signed_and_choice_module : &compact_module;
    EXPECT_EQ(SaverRunValue(module, c.variable), c.run_value);
}

// In neither table, so the lookup finds no setting and the value must come back unchanged.
int16_t not_a_setting;

// The length runs from 1 to 200, so 0 is raised to 1 and 500 lowered to 200. The delay is signed
// with a lower bound of 0, so -5 becomes 0 and not the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Values, SaverRunValueTest,
    ::testing::Values(ClampCase{"InRange", &trail, 30, 30}, ClampCase{"Zero", &trail, 0, 1},
                      ClampCase{"Above", &trail, 500, 200},
                      ClampCase{"LargeUnsigned", &trail, static_cast<int16_t>(40000), 200},
                      ClampCase{"NoRange", &count, static_cast<int16_t>(40000),
                                static_cast<int16_t>(40000)},
                      ClampCase{"NegativeSigned", &delay, -5, 0},
                      ClampCase{"Signed", &delay, 1000, 1000},
                      ClampCase{"NotASetting", &not_a_setting, -3, -3}),
    [](const auto& named) { return std::string(named.param.name); });

struct RangeCase {
    int setting;  // index into the table
    // Wider than the 16 bits that are compared, so a case can say 40000; the cast in the test
    // turns it into -25536.
    int value;
    bool accepted;
};

class SaverRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SaverRangeTest, ComparesAsSignedSixteenBitValues) {
    const RangeCase& c = GetParam();
    // The answer here differs from the run value for the same number: 40000 is refused as too low
    // by this check, but lowered to 200 for a drawing run.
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
