#include <gtest/gtest.h>

#include "saver_profile.h"
#include "savers/testing/saver_dialog_test.h"

namespace {

using velora_host::SaverDialogEnd;

class FadeDialogTest : public velora_host::testing::SaverDialogTest {
  protected:
    void open() {
        open_dialog("Z:\\FADE.SAV");
        ASSERT_TRUE(IsWindow(dialog())) << run().error;
    }
};

using FadeControl = velora_host::testing::SaverControl;

class FadeLayoutTest : public FadeDialogTest, public ::testing::WithParamInterface<FadeControl> {};

TEST_P(FadeLayoutTest, PlacesEachControlOfTheTemplate) {
    open();
    expect_control(GetParam());
    press(IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Template, FadeLayoutTest,
    ::testing::Values(FadeControl{256, "static", "Fade to black", 10, 9, 71, 10, SS_CENTER},
                      FadeControl{257, "static", "Velora's add-ons", 10, 19, 71, 10, SS_CENTER},
                      FadeControl{3, "BorCheck", "Enabled", 28, 37, 39, 10, BS_AUTOCHECKBOX},
                      FadeControl{258, "BorShade", "", 5, 5, 82, 47, 1},
                      FadeControl{1, "BorBtn", "&OK", 8, 67, 32, 20, BS_DEFPUSHBUTTON},
                      FadeControl{2, "BorBtn", "&Cancel", 53, 67, 32, 20, BS_PUSHBUTTON},
                      FadeControl{259, "BorShade", "", -2, 59, 100, 2, 2}));

TEST_F(FadeDialogTest, IsAThinFramedBorlandDialogWithoutCaptionOfTheTemplatesSize) {
    open();
    expect_borland_dialog(92, 92);
    press(IDCANCEL);
}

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
