/*
 * Checks the settings dialog of SPACE.SAV: its frame, its controls, the lines OK writes and the
 * speeds it refuses. Frame, layout and refusals are tables handed to shared parameterised suites,
 * while the accepted input has a test of its own that reads the results after pressing OK.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using SpaceDialogTest = SaverModuleDialogTest<"SPACE.SAV">;

// Its OK button is a plain one, not the default.
INSTANTIATE_TEST_SUITE_P(Space, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"SPACE.SAV", 105, 108}));

// The edit's "50" is the default_value of "Space Speed" in space_settings, so a new default there
// needs a change here.
INSTANTIATE_TEST_SUITE_P(
    Space, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "SPACE.SAV",
        {SaverControl{256, "static", "Spaceflight Screen Saver", 8, 9, 88, 10, SS_CENTER},
         SaverControl{257, "static", "Velora's add-ons", 8, 19, 88, 10, SS_CENTER},
         SaverControl{258, "static", "Speed of stars", 15, 39, 49, 10, SS_LEFT},
         SaverControl{4, "edit", "50", 65, 37, 24, 12, 0},
         SaverControl{3, "BorCheck", "Enabled", 34, 56, 38, 10, BS_AUTOCHECKBOX},
         SaverControl{259, "BorShade", "", 5, 5, 95, 65, 1},
         SaverControl{260, "BorShade", "", 0, 76, 106, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 10, 83, 32, 20, BS_PUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 64, 83, 32, 20, BS_PUSHBUTTON}})));

// 125 is the setting's upper limit and is still accepted, while 126 is refused below. The lines
// come in the order of space_settings, the flag before the number.
TEST_F(SpaceDialogTest, OkWritesBothKeys) {
    open();
    type_keys(4, "125");
    set_check(3, false);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Space On=n", "Space Speed=125"}));
}

// Repeats the .message text of space_settings; the two must change together.
constexpr const char* speed_message = "The speed must be between 15 and 125";

// Below 15, above 125 and above 32767 (below every bound as a signed value) are refused alike.
INSTANTIATE_TEST_SUITE_P(Space, SaverRefusalTest,
                         ::testing::ValuesIn(refusals_of("SPACE.SAV", {4},
                                                         {{{"14"}, 4, speed_message},
                                                          {{"126"}, 4, speed_message},
                                                          {{"40000"}, 4, speed_message},
                                                          {{"x"}, 4, speed_message}})));

}  // namespace
}  // namespace velora_host::testing
