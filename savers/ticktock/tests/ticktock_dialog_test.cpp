/*
 * Works the clock's settings dialog by control number and checks how it ends and what reaches
 * WIN.INI.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using TicktockDialogTest = SaverModuleDialogTest<"Z:\\TICKTOCK.SAV">;

TEST_F(TicktockDialogTest, ShowsTheSettingsAndWritesThemOnOk) {
    open();
    // Nothing is set beforehand, so these are the defaults: size 150 and flags 5 to 9 on.
    EXPECT_EQ(text(4), "150");
    for (int flag = 5; flag <= 9; ++flag) {
        EXPECT_TRUE(checked(flag)) << flag;
    }
    type(4, "64");
    set_check(6, false);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_NE(win_ini().find("Clock size=64"), std::string::npos) << win_ini();
    EXPECT_NE(win_ini().find("Clock second hand=n"), std::string::npos) << win_ini();
}

TEST_F(TicktockDialogTest, RefusesASizeOutsideItsRangeAndKeepsTheDialogOpen) {
    open();
    // One below the lowest accepted size, 30.
    type(4, "29");
    press(IDOK);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The size of the clock must be between 30 and 300");
    EXPECT_TRUE(IsWindow(dialog()));
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    // The key must be missing altogether: neither the refused OK nor the cancel may write a size.
    EXPECT_EQ(win_ini().find("Clock size"), std::string::npos);
}

}  // namespace
}  // namespace velora_host::testing
