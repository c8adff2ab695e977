/*
 * Checks WALL.SAV's settings dialog: its frame and controls, the lines an accepted session writes
 * and the tile counts it refuses. The frame, layout and refusal suites are shared, so this code
 * supplies only their data, while one test scripts a whole session. Control 4 is the tile count
 * and control 3 the enabled box throughout, so a renumbered control must change in the layout, the
 * script and the refusals together.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using WallDialogTest = SaverModuleDialogTest<"WALL.SAV">;

INSTANTIATE_TEST_SUITE_P(Wall, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"WALL.SAV", 105, 109}));

// The edit's "8" equals the default of "Wallpaper tiles" in wall_settings.
INSTANTIATE_TEST_SUITE_P(
    Wall, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "WALL.SAV", {SaverControl{256, "static", "Wallpaper Screen Saver", 8, 8, 88, 10, SS_CENTER},
                     SaverControl{257, "static", "Velora's add-ons", 8, 18, 88, 10, SS_CENTER},
                     SaverControl{258, "static", "Number of tiles", 15, 38, 53, 10, SS_LEFT},
                     SaverControl{4, "edit", "8", 68, 36, 22, 12, 0},
                     SaverControl{3, "BorCheck", "Enabled", 30, 56, 39, 10, BS_AUTOCHECKBOX},
                     SaverControl{259, "BorShade", "", 5, 5, 95, 65, 1},
                     SaverControl{260, "BorShade", "", -2, 77, 108, 2, 2},
                     SaverControl{1, "BorBtn", "&OK", 15, 84, 32, 20, BS_DEFPUSHBUTTON},
                     SaverControl{2, "BorBtn", "&Cancel", 61, 84, 32, 20, BS_PUSHBUTTON}})));

// The count is typed before the box is cleared, yet the flag's line comes first, as in
// wall_settings.
TEST_F(WallDialogTest, OkWritesBothKeys) {
    open();
    type_keys(4, "12");
    set_check(3, false);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Wallpaper On=n", "Wallpaper tiles=12"}));
}

// Must equal the message in wall_settings character for character. As a signed 16-bit value 40000
// is -25536, and "x" holds no digits.
constexpr const char* tiles_message = "The number of tiles must be between 1 and 32";

// Below 1, above 32 and above 32767 (below every bound as a signed value) are refused alike.
INSTANTIATE_TEST_SUITE_P(Wall, SaverRefusalTest,
                         ::testing::ValuesIn(refusals_of("WALL.SAV", {4},
                                                         {{{"0"}, 4, tiles_message},
                                                          {{"33"}, 4, tiles_message},
                                                          {{"40000"}, 4, tiles_message},
                                                          {{"x"}, 4, tiles_message}})));

}  // namespace
}  // namespace velora_host::testing
