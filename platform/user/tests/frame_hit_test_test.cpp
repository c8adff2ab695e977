/*
 * Checks which code WM_NCHITTEST returns for points on each part of a window's frame, then clicks
 * the caption boxes to see the window change state. The parameterised cases ask the window
 * directly with SendMessage and need no mouse input. The last test goes through the mouse instead,
 * on a window whose task runs a message loop, and lets the session settle after each click before
 * it looks at the result.
 */
#include "frame_fixture.h"

namespace platform::testing {
namespace {

// One point to ask about. The style decides which frame parts exist, so the same point can give
// different codes: {1, 50} is HTLEFT with a sizing frame and HTBORDER with a dialog frame.
struct HitCase {
    const char* name;
    DWORD style;
    POINT point;  // window coordinates of a 200 × 100 window
    LRESULT hit;
};

class FrameHits : public UserTest, public ::testing::WithParamInterface<HitCase> {
  protected:
    void SetUp() override { register_class("Test"); }
};

TEST_P(FrameHits, EachPartOfTheFrameAnswersItsHitTestCode) {
    HWND hwnd = create("Test", GetParam().style | WS_VISIBLE);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // WM_NCHITTEST takes screen coordinates, x in the low word and y in the high word. With the
    // window's corner at (10, 20), the point {190, 10} is sent as (200, 30).
    LPARAM screen = MAKELPARAM(static_cast<WORD>(rect.left + GetParam().point.x),
                               static_cast<WORD>(rect.top + GetParam().point.y));
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, screen), GetParam().hit);
}

// An overlapped window has a 4-pixel sizing frame and a 20-pixel caption below it, with the
// system box from x 4 to 22, the minimise box from 160 to 178 and the maximise box from 178 to 196.
INSTANTIATE_TEST_SUITE_P(
    Parts, FrameHits,
    ::testing::Values(HitCase{"Client", WS_OVERLAPPEDWINDOW, {100, 50}, HTCLIENT},
                      HitCase{"Caption", WS_OVERLAPPEDWINDOW, {100, 10}, HTCAPTION},
                      HitCase{"SystemBox", WS_OVERLAPPEDWINDOW, {10, 10}, HTSYSMENU},
                      HitCase{"MinimiseBox", WS_OVERLAPPEDWINDOW, {165, 10}, HTMINBUTTON},
                      HitCase{"MaximiseBox", WS_OVERLAPPEDWINDOW, {190, 10}, HTMAXBUTTON},
                      HitCase{"Left", WS_OVERLAPPEDWINDOW, {1, 50}, HTLEFT},
                      HitCase{"Right", WS_OVERLAPPEDWINDOW, {198, 50}, HTRIGHT},
                      HitCase{"Top", WS_OVERLAPPEDWINDOW, {100, 1}, HTTOP},
                      HitCase{"Bottom", WS_OVERLAPPEDWINDOW, {100, 98}, HTBOTTOM},
                      HitCase{"TopLeft", WS_OVERLAPPEDWINDOW, {1, 1}, HTTOPLEFT},
                      HitCase{"LeftNearTheTop", WS_OVERLAPPEDWINDOW, {1, 20}, HTTOPLEFT},
                      HitCase{"TopNearTheLeft", WS_OVERLAPPEDWINDOW, {20, 1}, HTTOPLEFT},
                      HitCase{"TopRight", WS_OVERLAPPEDWINDOW, {198, 2}, HTTOPRIGHT},
                      HitCase{"BottomLeft", WS_OVERLAPPEDWINDOW, {2, 98}, HTBOTTOMLEFT},
                      HitCase{"BottomRight", WS_OVERLAPPEDWINDOW, {199, 99}, HTBOTTOMRIGHT},
                      HitCase{"Outside", WS_OVERLAPPEDWINDOW, {200, 50}, HTNOWHERE},
                      HitCase{"DialogFrame", WS_POPUP | WS_DLGFRAME, {1, 50}, HTBORDER},
                      HitCase{"ThinFrame", WS_POPUP | WS_CAPTION, {0, 50}, HTBORDER},
                      HitCase{"CaptionWithoutBoxes", WS_POPUP | WS_CAPTION, {5, 10}, HTCAPTION},
                      HitCase{"CaptionBottomLine", WS_POPUP | WS_CAPTION, {100, 20}, HTCAPTION},
                      HitCase{"NoFrame", WS_POPUP, {0, 0}, HTCLIENT}),
    [](const ::testing::TestParamInfo<HitCase>& each) { return std::string(each.param.name); });

TEST_F(FrameTest, TheMinimiseAndMaximiseBoxesChangeTheWindowsState) {
    HWND hwnd = open_window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Boxes");
    // The point is worked out anew for each press, because maximising moves the window's corner.
    // Row 10 lies within the caption.
    auto press_box = [&](int x) {
        POINT point = window_point(hwnd, x, 10);
        input().mouse(WM_LBUTTONDOWN, point);
        input().mouse(WM_LBUTTONUP, point);
        settle();
    };
    const int maximise_x = 190;
    const int minimise_x = 165;
    press_box(maximise_x);
    EXPECT_TRUE(IsZoomed(hwnd));
    RECT zoomed;
    GetWindowRect(hwnd, &zoomed);
    // The box keeps its distance from the right edge: 190 in a 200-pixel window is 10 from the
    // edge, so the same 10 is taken off the maximised width.
    press_box(zoomed.right - zoomed.left - 10);
    EXPECT_FALSE(IsZoomed(hwnd)) << "a maximised window's box restores it";
    // The window is 200 pixels wide again after the restore, so the column chosen for that width
    // finds the minimise box.
    press_box(minimise_x);
    EXPECT_TRUE(IsIconic(hwnd));
}

}  // namespace
}  // namespace platform::testing
