/*
 * Drives the dialog of the FADE module through the shared dialog fixtures: two parameterized
 * suites compare its controls and frame with fixed tables, and two tests follow the flag from the
 * check box to WIN.INI. Each of those opens the dialog, clears the box and ends with a button,
 * then reads the result from run() and win_ini().
 */
#include <gtest/gtest.h>

#include "saver_profile.h"
#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using FadeDialogTest = SaverModuleDialogTest<"Z:\\FADE.SAV">;

// Ids 1 and 2 are IDOK and IDCANCEL, which the tests below press; id 3 is the box they clear.
INSTANTIATE_TEST_SUITE_P(
    Fade, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "Z:\\FADE.SAV", {SaverControl{256, "static", "Fade to black", 10, 9, 71, 10, SS_CENTER},
                         SaverControl{257, "static", "Velora's add-ons", 10, 19, 71, 10, SS_CENTER},
                         SaverControl{3, "BorCheck", "Enabled", 28, 37, 39, 10, BS_AUTOCHECKBOX},
                         SaverControl{258, "BorShade", "", 5, 5, 82, 47, 1},
                         SaverControl{1, "BorBtn", "&OK", 8, 67, 32, 20, BS_DEFPUSHBUTTON},
                         SaverControl{2, "BorBtn", "&Cancel", 53, 67, 32, 20, BS_PUSHBUTTON},
                         SaverControl{259, "BorShade", "", -2, 59, 100, 2, 2}})));

INSTANTIATE_TEST_SUITE_P(Fade, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"Z:\\FADE.SAV", 92, 92}));

// Nothing is stored beforehand, so the box starts checked from the setting's default of 1.
TEST_F(FadeDialogTest, ReportsTheFlagAsTheConfirmedDialogLeftIt) {
    open();
    EXPECT_TRUE(checked(3));
    set_check(3, false);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_TRUE(run().enabled_before);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(win_ini(), "[Idle Visions]\r\nFade On=n\r\n");
}

// The box is cleared first, so a Cancel that saved anyway would turn the stored Yes into n and
// change the file.
TEST_F(FadeDialogTest, CancelWritesNothing) {
    session();
    ASSERT_TRUE(WriteProfileString(SAVER_SECTION, "Fade On", "Yes"));
    const std::string before = win_ini();
    open();
    set_check(3, false);
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(run().enabled_after);
    EXPECT_EQ(win_ini(), before);
}

}  // namespace
}  // namespace velora_host::testing
