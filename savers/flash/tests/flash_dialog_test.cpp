/*
 * Checks the FLASH.SAV settings dialog against the values in the saver's settings table. The
 * frame, layout and refusal suites supply data to shared parameterised fixtures, while one test
 * types into both fields and compares the saved lines. Controls 4 and 5 are the size and speed
 * fields, so renumbering one means changing the layout, the typing and the refusals together.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using FlashDialogTest = SaverModuleDialogTest<"FLASH.SAV">;

INSTANTIATE_TEST_SUITE_P(Flash, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"FLASH.SAV", 103, 125}));

// The texts 75 and 2 are the defaults from the settings table, so a new default there must be
// repeated here.
INSTANTIATE_TEST_SUITE_P(
    Flash, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "FLASH.SAV",
        {SaverControl{256, "static", "Flashlight Screen Saver", 10, 9, 80, 10, SS_CENTER},
         SaverControl{257, "static", "Velora's add-ons", 10, 19, 80, 10, SS_CENTER},
         SaverControl{258, "static", "Size of spot", 14, 39, 47, 10, SS_LEFT},
         SaverControl{4, "edit", "75", 62, 37, 26, 12, 0},
         SaverControl{259, "static", "Speed of spot", 14, 53, 47, 10, SS_LEFT},
         SaverControl{5, "edit", "2", 62, 51, 26, 12, 0},
         SaverControl{3, "BorCheck", "Enabled", 30, 70, 44, 10, BS_AUTOCHECKBOX},
         SaverControl{260, "BorShade", "", 5, 5, 92, 81, 1},
         SaverControl{261, "BorShade", "", -1, 92, 104, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 13, 100, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 59, 100, 32, 20, BS_PUSHBUTTON}})));

// 300 and 20 are the upper limits, so this also shows that they are accepted. The Enabled box is
// left alone, and its default of 1 is expected as y.
TEST_F(FlashDialogTest, OkWritesEveryKey) {
    open();
    type_keys(4, "300");
    type_keys(5, "20");
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Flashlight On=y", "Flashlight Size=300",
                                                       "Flashlight Speed=20"}));
}

// The size is checked first; only the first refused field is named.
INSTANTIATE_TEST_SUITE_P(
    Flash, SaverRefusalTest,
    ::testing::ValuesIn(
        refusals_of("FLASH.SAV", {4, 5},
                    {{{"29", "0"}, 4, "The size of the spot must be between 30 and 300"},
                     {{"40000", "2"}, 4, "The size of the spot must be between 30 and 300"},
                     {{"75", "21"}, 5, "The speed of the spot must be between 1 and 20"},
                     {{"300", "0"}, 5, "The speed of the spot must be between 1 and 20"}})));

}  // namespace
}  // namespace velora_host::testing
