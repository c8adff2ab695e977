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

    // A rectangle of dialog units in the dialog's pixels, relative to its client area: the
    // template's position and size are each converted on their own.
    RECT pixels(int16_t x, int16_t y, int16_t cx, int16_t cy) {
        RECT units{x, y, cx, cy};
        MapDialogRect(dialog(), &units);
        return {units.left, units.top, int16_t(units.left + units.right),
                int16_t(units.top + units.bottom)};
    }

    RECT placement(HWND control) {
        RECT rect;
        GetWindowRect(control, &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(dialog(), &corner);
        return {corner.x, corner.y, int16_t(corner.x + rect.right - rect.left),
                int16_t(corner.y + rect.bottom - rect.top)};
    }
};

struct FadeControl {
    int id;
    const char* window_class;
    const char* text;
    int16_t x, y, cx, cy;
    DWORD style;  // the low word: the control's own style
};

class FadeLayoutTest : public FadeDialogTest, public ::testing::WithParamInterface<FadeControl> {};

TEST_P(FadeLayoutTest, PlacesEachControlOfTheTemplate) {
    const FadeControl& c = GetParam();
    open();
    HWND item = control(c.id);
    ASSERT_TRUE(item) << c.id;
    char name[32] = "";
    GetClassName(item, name, sizeof name);
    EXPECT_STRCASEEQ(name, c.window_class);
    EXPECT_EQ(text(c.id), c.text);
    RECT expected = pixels(c.x, c.y, c.cx, c.cy);
    RECT actual = placement(item);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
    EXPECT_EQ(GetWindowLong(item, GWL_STYLE) & 0xFFFF, LONG(c.style));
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
    char name[32] = "";
    GetClassName(dialog(), name, sizeof name);
    EXPECT_STREQ(name, "BorDlg");
    DWORD style = DWORD(GetWindowLong(dialog(), GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
    RECT client;
    GetClientRect(dialog(), &client);
    RECT expected = pixels(0, 0, 92, 92);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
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
