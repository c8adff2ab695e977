// What a window leaves uncovered is painted again by what lies beneath it: the windows under it
// and the desktop.
#include "overlap_fixture.h"
#include "user/harness/scripted_user.h"

namespace platform::testing {
namespace {

constexpr RECT dialog_place{100, 80, 540, 400};
constexpr WPARAM ask_command = 100;
constexpr WPARAM nest_command = 101;
// Lies wholly inside dialog_place, so a picture of that area shows everything the nested dialog
// covers.
constexpr RECT nested_place{160, 140, 400, 300};

class OverlapExposureTest : public OverlapTest {
  protected:
    // FRAMED, placed large enough for a message box to lie wholly inside it, that asks a message
    // box when told `ask_command`.
    HWND open_dialog() {
        // One handler serves both dialogs, the first and the one nested in it.
        on_dialog([](HWND dialog, UINT message, WPARAM wparam, LPARAM) -> std::optional<BOOL> {
            if (message == WM_INITDIALOG) {
                // The first dialog has no owner and the nested one is owned by it, which tells the
                // two apart.
                const RECT& place = GetWindow(dialog, GW_OWNER) ? nested_place : dialog_place;
                // MoveWindow takes a width and a height, here 540 - 100 = 440 by 400 - 80 = 320
                // for the first dialog. No repaint is asked for, as the dialog is not on the
                // screen yet during WM_INITDIALOG.
                MoveWindow(dialog, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, FALSE);
            }
            if (message == WM_COMMAND && wparam == nest_command) {
                // DialogBox returns when the nested dialog has ended, so the outer dialog is still
                // inside this WM_COMMAND all the while.
                DialogBox(HINSTANCE(GetWindowWord(dialog, GWW_HINSTANCE)), "FRAMED", dialog,
                          recording_dialog);
                return TRUE;
            }
            if (message == WM_COMMAND && wparam == ask_command) {
                MessageBox(dialog, "Saved.", "Notes", MB_OK);
                return TRUE;
            }
            return std::nullopt;
        });
        run_dialog("FRAMED", result_);
        // Lets the dialog finish painting, so that pictures taken after open_dialog show it
        // complete.
        run_expecting(RunOutcome::Idle);
        return dialog_up();
    }

    // Outlives open_dialog, which returns while the dialog is still up and has no result.
    std::optional<int> result_;
};

TEST_F(OverlapExposureTest, ClosingAMessageBoxGivesTheDialogBackItsPixels) {
    HWND dialog = open_dialog();
    const std::vector<COLORREF> before = screen_pixels(dialog_place);
    // Posted, not sent: the handler does not return until the box closes, and the test has to go
    // on to press the key.
    PostMessage(dialog, WM_COMMAND, ask_command, 0);
    run_expecting(RunOutcome::Idle);
    HWND box = FindWindow("#MessageBox", nullptr);
    ASSERT_TRUE(box);
    // Without this check a box that never showed would leave the picture unchanged and the last
    // comparison would pass for nothing.
    ASSERT_NE(screen_pixels(dialog_place), before) << "the box shows over the dialog";

    // Return presses the box's default button, which closes it.
    session().service<SystemInput>().key(VK_RETURN, true);
    session().service<SystemInput>().key(VK_RETURN, false);
    run_expecting(RunOutcome::Idle);
    ASSERT_FALSE(IsWindow(box));
    EXPECT_EQ(screen_pixels(dialog_place), before);
}

// The nested dialog goes while it still lies above its owner, before the owner is active again.
TEST_F(OverlapExposureTest, ClosingANestedDialogGivesItsOwnerBackItsPixels) {
    HWND dialog = open_dialog();
    const std::vector<COLORREF> before = screen_pixels(dialog_place);
    PostMessage(dialog, WM_COMMAND, nest_command, 0);
    run_expecting(RunOutcome::Idle);
    HWND nested = dialog_up();
    ASSERT_NE(nested, dialog);
    ASSERT_NE(screen_pixels(dialog_place), before) << "the nested dialog shows over its owner";

    session().service<SystemInput>().key(VK_RETURN, true);
    session().service<SystemInput>().key(VK_RETURN, false);
    run_expecting(RunOutcome::Idle);
    ASSERT_FALSE(IsWindow(nested));
    // The nested dialog's end must leave its owner open, not take it down too.
    EXPECT_EQ(dialog_up(), dialog);
    EXPECT_EQ(screen_pixels(dialog_place), before);
}

TEST_F(OverlapExposureTest, DraggingADialogLeavesTheDesktopWhereItWasAndTheDialogWhole) {
    HWND dialog = open_dialog();
    const RECT start = window_rect(dialog);
    const std::vector<COLORREF> picture = screen_pixels(start);
    ScriptedUser user(session());
    // A point 60 right of and 10 below the window's old corner, shifted by dx both across and
    // down. The casts are needed because braces do not allow narrowing to the 16-bit members of
    // POINT.
    auto on_caption = [&](int dx) {
        return POINT{static_cast<int16_t>(start.left + 60 + dx),
                     static_cast<int16_t>(start.top + 10 + dx)};
    };
    // The button goes down at the start, the pointer passes through 15 and stops at 40, and the
    // button comes up there, so the window should end 40 pixels further right and down.
    user.mouse(WM_LBUTTONDOWN, on_caption(0));
    user.mouse(WM_MOUSEMOVE, on_caption(15));
    user.mouse(WM_MOUSEMOVE, on_caption(40));
    user.mouse(WM_LBUTTONUP, on_caption(40));
    ASSERT_EQ(user.run().outcome, RunOutcome::Idle);

    const RECT moved = window_rect(dialog);
    ASSERT_EQ(moved.left - start.left, 40);
    ASSERT_EQ(moved.top - start.top, 40);
    // The size has not changed, so the two lists match row by row if the dialog arrived whole.
    EXPECT_EQ(screen_pixels(moved), picture);
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    // The vacated area is L-shaped. The two strips share its 40 by 40 corner, and each is counted
    // in full by itself.
    const RECT left_strip{start.left, start.top, moved.left, start.bottom};
    const RECT top_strip{start.left, start.top, start.right, moved.top};
    EXPECT_EQ(count_in(left_strip, desktop), 40 * (start.bottom - start.top));
    EXPECT_EQ(count_in(top_strip, desktop), 40 * (start.right - start.left));
}

struct UncoveringCase {
    const char* name;
    // A plain function pointer, so the cases can use lambdas that capture nothing.
    void (*change)(HWND upper);
};

class OverlapUncoveringTest : public OverlapTest,
                              public ::testing::WithParamInterface<UncoveringCase> {};

// The upper window covers the lower one's right half and the desktop beyond it; whatever takes
// it away, each shows its own colour where the upper one was.
TEST_P(OverlapUncoveringTest, TheWindowBeneathAndTheDesktopRepaintWhereTheUpperWindowWas) {
    HWND lower = open_solid(RGB(255, 0, 0), {100, 100, 300, 300});
    HWND upper = open_solid(RGB(0, 0, 255), {200, 150, 400, 250});
    // Makes sure that the upper window really covers the lower one before the change.
    ASSERT_EQ(screen_pixel(250, 200), RGB(0, 0, 255));
    task("change", [&] {
        GetParam().change(upper);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // The upper window's 200 columns split at 300: the left 100 belong to the lower window, the
    // right 100 to the desktop.
    EXPECT_EQ(count_in({200, 150, 300, 250}, RGB(255, 0, 0)), 100 * 100);
    EXPECT_EQ(count_in({300, 150, 400, 250}, GetSysColor(COLOR_BACKGROUND)), 100 * 100);
    EXPECT_TRUE(IsWindow(lower));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OverlapUncoveringTest,
    ::testing::Values(UncoveringCase{"Hidden", [](HWND upper) { ShowWindow(upper, SW_HIDE); }},
                      UncoveringCase{"Destroyed", [](HWND upper) { DestroyWindow(upper); }},
                      UncoveringCase{"MovedAway",
                                     [](HWND upper) {
                                         // The flags make the size and the insert-after handle
                                         // count for nothing. The new place, 420..620 by 300..400,
                                         // is clear of the area checked.
                                         SetWindowPos(upper, HWND(), 420, 300, 0, 0,
                                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                                     }},
                      UncoveringCase{"MadeSmaller",
                                     [](HWND upper) {
                                         // The position is ignored and the size becomes 0 by 0:
                                         // the window still exists and is not hidden, but covers
                                         // nothing.
                                         SetWindowPos(upper, HWND(), 0, 0, 0, 0,
                                                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                                     }}),
    [](const ::testing::TestParamInfo<UncoveringCase>& change) {
        return std::string(change.param.name);
    });

TEST_F(OverlapTest, AnUncoveredFrameIsDrawnAgain) {
    open_solid(RGB(255, 0, 0), {100, 100, 300, 300}, WS_POPUP | WS_BORDER | WS_VISIBLE);
    HWND upper = open_solid(RGB(0, 0, 255), {50, 50, 150, 150});
    // Column 100 is the lower window's left border, so the frame itself is covered here, not just
    // the client area.
    ASSERT_EQ(screen_pixel(100, 120), RGB(0, 0, 255));
    task("change", [&] {
        ShowWindow(upper, SW_HIDE);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // One column wide and 50 rows high: the part of the border that was covered.
    EXPECT_EQ(count_in({100, 100, 101, 150}, GetSysColor(COLOR_WINDOWFRAME)), 50) << "left edge";
    // The client area starts one pixel inside the border, which leaves 49 by 49 of it uncovered.
    EXPECT_EQ(count_in({101, 101, 150, 150}, RGB(255, 0, 0)), 49 * 49);
    EXPECT_EQ(count_in({50, 50, 100, 150}, GetSysColor(COLOR_BACKGROUND)), 50 * 100);
}

// Children made later lie lower but, clipping no siblings, paint over those made before; when one
// goes, the parent (which clips no children) and every child repaint there.
TEST_F(OverlapTest, AChildThatGoesUncoversItsSiblingAndItsParent) {
    const std::vector<HWND> family =
        open_family({{RGB(0, 255, 0), {0, 0, 300, 300}},
                     {RGB(255, 0, 0), {50, 50, 150, 150}, WS_CHILD | WS_VISIBLE},
                     {RGB(0, 0, 255), {100, 100, 200, 200}, WS_CHILD | WS_VISIBLE}});
    HWND later = family[2];
    // The shared square is blue before the change, so red there afterwards must come from a
    // repaint.
    ASSERT_EQ(screen_pixel(120, 120), RGB(0, 0, 255));
    task("change", [&] {
        DestroyWindow(later);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in({100, 100, 150, 150}, RGB(255, 0, 0)), 50 * 50);
    // The first child ends at column 150, so in this strip the parent alone lies beneath the
    // destroyed child.
    EXPECT_EQ(count_in({150, 100, 200, 200}, RGB(0, 255, 0)), 50 * 100);
}

}  // namespace
}  // namespace platform::testing
