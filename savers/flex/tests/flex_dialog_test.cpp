/*
 * Tests the settings dialog of FLEX.SAV: its controls, its window style, the profile lines that OK
 * writes and the entries it refuses. Layout and refusals are tables handed to the shared
 * SaverLayoutTest and SaverRefusalTest suites, while the two TEST_F bodies open the dialog and
 * work it by control id. Ids 4 and 5 are the length and speed edits, 6 and 3 the fade and enabled
 * boxes, so tables and tests must agree on them.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using FlexDialogTest = SaverModuleDialogTest<"FLEX.SAV">;

INSTANTIATE_TEST_SUITE_P(
    Flex, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "FLEX.SAV", {SaverControl{256, "static", "Flex Screen Saver", 0, 7, 88, 10, SS_CENTER},
                     SaverControl{257, "static", "Velora's add-ons", 0, 17, 88, 10, SS_CENTER},
                     SaverControl{1, "button", "OK", 7, 97, 30, 14, BS_DEFPUSHBUTTON},
                     SaverControl{2, "button", "Cancel", 51, 97, 30, 14, BS_PUSHBUTTON},
                     SaverControl{258, "static", "Length of trail", 7, 37, 47, 10, SS_LEFT},
                     SaverControl{4, "edit", "30", 55, 35, 26, 12, 0},
                     SaverControl{259, "static", "Speed", 31, 51, 23, 10, SS_LEFT},
                     SaverControl{5, "edit", "80", 55, 49, 26, 12, 0},
                     SaverControl{6, "button", "Fading screen", 7, 63, 59, 12, BS_AUTOCHECKBOX},
                     SaverControl{3, "button", "Enabled", 7, 77, 40, 12, BS_AUTOCHECKBOX}})));

// No dialog class: the system's own dialog, a thin frame and no caption.
TEST_F(FlexDialogTest, IsAPlainDialogWithoutCaption) {
    open();
    char name[32] = "";
    GetClassName(dialog(), name, sizeof name);
    EXPECT_STRNE(name, "BorDlg");
    DWORD style = DWORD(GetWindowLong(dialog(), GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together. A thin frame can set WS_BORDER
    // alone, so the masked value is compared with the whole constant instead of with zero.
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
    press(IDCANCEL);
}

TEST_F(FlexDialogTest, OkWritesTheFourKeysInOrder) {
    open();
    // 200 is the highest length and 0 the lowest speed that the dialog takes, so this also covers
    // one inclusive end of each range.
    type_keys(4, "200");
    type_keys(5, "0");
    set_check(6, true);
    set_check(3, false);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Flex On=n", "Flex Fade=y",
                                                       "Flex Length=200", "Flex Speed=0"}));
}

// The length is checked first; 40000 is below every bound as a signed value.
INSTANTIATE_TEST_SUITE_P(
    Flex, SaverRefusalTest,
    ::testing::ValuesIn(
        refusals_of("FLEX.SAV", {4, 5},
                    {{{"0", "101"}, 4, "The length of the trail must be between 1 and 200"},
                     {{"201", "50"}, 4, "The length of the trail must be between 1 and 200"},
                     {{"40000", "50"}, 4, "The length of the trail must be between 1 and 200"},
                     {{"30", "101"}, 5, "The speed must be between 0 and 100"},
                     {{"30", "40000"}, 5, "The speed must be between 0 and 100"}})));

}  // namespace
}  // namespace velora_host::testing
