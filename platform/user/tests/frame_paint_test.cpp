/*
 * Checks what the window frame draws and when, by reading pixels back from the screen and by
 * looking at the messages the windows received. The fixture's green background serves as the
 * marker for pixels that nothing painted. Changes to an open window are made from short tasks, and
 * settle() must run before the pixels or messages are read. Clearing the received messages just
 * before a change keeps the ones from opening the window out of the comparison.
 */
#include <algorithm>
#include <functional>

#include "frame_fixture.h"
#include "user/desktop/desktop_log.h"

namespace platform::testing {
namespace {

constexpr int no_color = -1;  // the pixel keeps the green the screen was painted

// A point in window coordinates and the system colour index expected there. Indices are not
// negative, which leaves -1 free for no_color.
struct ExpectedPixel {
    int x;
    int y;
    int color_index;
};

struct FrameCase {
    const char* name;
    DWORD style;
    std::vector<ExpectedPixel> pixels;
};

class FrameColours : public FrameTest, public ::testing::WithParamInterface<FrameCase> {};

// The windows are 200 × 120 and active; thin frames are 1 pixel, dialog and sizing frames 4, the
// caption 20 rows with its bottom line.
TEST_P(FrameColours, EachFrameIsDrawnInItsColoursAndTheClientIsLeftAlone) {
    const FrameCase& frame = GetParam();
    HWND hwnd = open_window(frame.style | WS_VISIBLE, "");
    // The cases name the active colours, so an inactive window would fail pixel after pixel;
    // stopping here shows the real cause. The empty title keeps text off the sampled points.
    ASSERT_EQ(GetActiveWindow(), hwnd);
    for (const ExpectedPixel& pixel : frame.pixels) {
        COLORREF expected =
            pixel.color_index == no_color ? untouched : GetSysColor(pixel.color_index);
        EXPECT_EQ(window_pixel(hwnd, pixel.x, pixel.y), expected)
            << "at " << pixel.x << "," << pixel.y;
    }
}

// The samples sit on either side of each edge. In a 200-pixel window a 4-pixel frame takes columns
// 0 to 3 and 196 to 199, so 196 is the right frame's inner line. Under a thin frame the caption
// takes rows 1 to 20, so row 20 is its bottom line and row 21 is client. The lines at 163 and 181
// are 18 apart, as are 181 and the border at 199.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameColours,
    ::testing::Values(FrameCase{"None", WS_POPUP, {{0, 0, no_color}, {100, 60, no_color}}},
                      FrameCase{"Thin",
                                WS_POPUP | WS_BORDER,
                                {{0, 0, COLOR_WINDOWFRAME},
                                 {199, 119, COLOR_WINDOWFRAME},
                                 {1, 1, no_color},
                                 {198, 118, no_color}}},
                      FrameCase{"Dialog",
                                WS_POPUP | WS_DLGFRAME,
                                {{0, 50, COLOR_WINDOWFRAME},
                                 {1, 50, COLOR_ACTIVECAPTION},
                                 {2, 50, COLOR_ACTIVECAPTION},
                                 {3, 50, COLOR_WINDOWFRAME},
                                 {4, 50, no_color},
                                 {100, 117, COLOR_ACTIVECAPTION},
                                 {100, 119, COLOR_WINDOWFRAME},
                                 {195, 115, no_color}}},
                      FrameCase{"Sizing",
                                WS_POPUP | WS_THICKFRAME,
                                {{0, 50, COLOR_WINDOWFRAME},
                                 {1, 50, COLOR_ACTIVEBORDER},
                                 {196, 50, COLOR_WINDOWFRAME},
                                 {4, 4, no_color}}},
                      FrameCase{"Caption",
                                WS_POPUP | WS_CAPTION,
                                {{0, 10, COLOR_WINDOWFRAME},
                                 {5, 10, COLOR_ACTIVECAPTION},
                                 {100, 20, COLOR_WINDOWFRAME},
                                 {100, 21, no_color},
                                 {1, 118, no_color}}},
                      FrameCase{
                          "CaptionBoxes",
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                          {{2, 2, COLOR_BTNFACE},
                           {18, 10, COLOR_WINDOWFRAME},
                           {25, 10, COLOR_ACTIVECAPTION},
                           {181, 10, COLOR_WINDOWFRAME},
                           {163, 10, COLOR_WINDOWFRAME},
                           {165, 16, COLOR_BTNFACE}}}),
    [](const ::testing::TestParamInfo<FrameCase>& each) { return std::string(each.param.name); });

// The columns of the caption's title area that show the colour, as (first, last), or (-1, -1).
std::pair<int, int> text_columns(HWND hwnd, const RECT& title, COLORREF color) {
    int first = -1;
    int last = -1;
    for (int x = title.left; x < title.right; ++x) {
        // A strip one pixel wide and as high as the title area; the right edge is exclusive, hence
        // x + 1.
        RECT column{static_cast<int16_t>(x), title.top, static_cast<int16_t>(x + 1), title.bottom};
        if (FrameTest::count_in(hwnd, column, color) > 0) {
            // The first column with the colour is kept and the last is overwritten by each later
            // one. Ink in columns 60, 61 and 139 gives (60, 139), whatever gaps lie between.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// The caption inside a 1-pixel frame on a 200-pixel window: columns 1 to 198 and rows 1 to 19. Row
// 20, the caption's bottom line, is left out so that its colour cannot pass for text.
constexpr RECT thin_caption_title{1, 1, 199, 20};

TEST_F(FrameTest, TheTitleIsCentredInTheCaptionInTheCaptionTextColour) {
    HWND hwnd = open_window(WS_POPUP | WS_CAPTION | WS_VISIBLE, "Wild Forest");
    auto [first, last] = text_columns(hwnd, thin_caption_title, GetSysColor(COLOR_CAPTIONTEXT));
    ASSERT_GE(first, 0) << "no text in the caption";
    // The right edge is exclusive but last is a column with ink, hence the extra 1. With ink from
    // 61 to 138 the margins are 61 - 1 = 60 and 199 - 1 - 138 = 60.
    int left_margin = first - thin_caption_title.left;
    int right_margin = thin_caption_title.right - 1 - last;
    // A difference of 2 is allowed, since an odd number of spare pixels cannot be shared equally.
    EXPECT_LE(std::abs(left_margin - right_margin), 2);
    EXPECT_GT(left_margin, 40) << "the title is narrower than the caption";
}

TEST_F(FrameTest, ActivationRedrawsBothCaptionsInTheirNewState) {
    HWND first = open_window(WS_POPUP | WS_CAPTION | WS_VISIBLE, "First");
    // Placed clear of the first window, which ends at (240, 150). An overlap would hide one
    // caption from the screen reads.
    HWND second = open_window(WS_POPUP | WS_CAPTION | WS_VISIBLE, "Second", {300, 200, 500, 320});
    // Column 5 is left of the centred title, so it shows the caption's background. The text is
    // looked for in the colour that goes with that background, and missing text outranks the
    // state: a caption filled but not lettered gives "no text".
    auto caption_state = [](HWND hwnd) {
        bool active = window_pixel(hwnd, 5, 10) == GetSysColor(COLOR_ACTIVECAPTION);
        bool inactive = window_pixel(hwnd, 5, 10) == GetSysColor(COLOR_INACTIVECAPTION);
        bool text =
            text_columns(hwnd, thin_caption_title,
                         GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT))
                .first >= 0;
        return !text ? "no text" : active ? "active" : inactive ? "inactive" : "other";
    };
    // The window opened last is the active one, so the first has already been redrawn as inactive
    // before the switch.
    EXPECT_STREQ(caption_state(first), "inactive");
    EXPECT_STREQ(caption_state(second), "active");
    task("switch", [&] {
        SetActiveWindow(first);
        return 0;
    });
    settle();
    EXPECT_STREQ(caption_state(first), "active");
    EXPECT_STREQ(caption_state(second), "inactive");
}

TEST_F(FrameTest, NewTextRedrawsTheCaptionAndNothingElse) {
    HWND hwnd = open_window(WS_POPUP | WS_CAPTION | WS_VISIBLE, "A");
    COLORREF ink = GetSysColor(COLOR_CAPTIONTEXT);
    // The longer title is recognised by its larger number of text-coloured pixels, so the old
    // count must be taken before the rename.
    int before = count_in(hwnd, thin_caption_title, ink);
    received().clear();
    task("rename", [&] {
        SetWindowText(hwnd, "A much longer title");
        return 0;
    });
    settle();
    EXPECT_GT(count_in(hwnd, thin_caption_title, ink), before);
    // The client was never painted and is still green. Together with the absence of WM_PAINT this
    // shows that the change of text did not invalidate it.
    EXPECT_EQ(window_pixel(hwnd, 100, 60), untouched);
    EXPECT_TRUE(received(hwnd, WM_PAINT).empty());
}

struct PaintOrderCase {
    const char* name;
    std::function<void(HWND)> change;
    std::vector<UINT> expected;
};

class PaintOrder : public FrameTest, public ::testing::WithParamInterface<PaintOrderCase> {};

TEST_P(PaintOrder, TheFramePaintsBeforeTheClientIsErasedAndPainted) {
    // Opened without WS_VISIBLE, so no painting is due until the case's own change shows the
    // window.
    HWND hwnd = open_window(WS_POPUP | WS_CAPTION | WS_SYSMENU, "Order");
    received().clear();
    task("change", [&] {
        GetParam().change(hwnd);
        return 0;
    });
    settle();
    std::vector<UINT> painting;
    for (const Received& entry : received()) {
        // Showing and sizing send other messages too; just the three that make up painting are
        // kept, in the order they arrived.
        if (entry.hwnd == hwnd && (entry.message == WM_NCPAINT || entry.message == WM_ERASEBKGND ||
                                   entry.message == WM_PAINT)) {
            painting.push_back(entry.message);
        }
    }
    EXPECT_EQ(painting, GetParam().expected);
}

// WM_ERASEBKGND comes from BeginPaint, inside WM_PAINT.
const std::vector<UINT> whole_paint{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND};

INSTANTIATE_TEST_SUITE_P(
    Changes, PaintOrder,
    ::testing::Values(
        PaintOrderCase{"Shown", [](HWND hwnd) { ShowWindow(hwnd, SW_SHOW); }, whole_paint},
        PaintOrderCase{"Resized",
                       [](HWND hwnd) {
                           ShowWindow(hwnd, SW_SHOW);
                           // Finishes the first paint before the resize. Without it both changes
                           // could be served by one paint, and the expected list has two complete
                           // ones.
                           UpdateWindow(hwnd);
                           SetWindowPos(hwnd, HWND(), 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER);
                       },
                       {WM_NCPAINT, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}},
        PaintOrderCase{"FrameChanged",
                       [](HWND hwnd) {
                           ShowWindow(hwnd, SW_SHOW);
                           UpdateWindow(hwnd);
                           // With position, size and order all kept, just the frame is marked as
                           // changed. The expected list therefore ends in a lone WM_NCPAINT, with
                           // no second erase or client paint.
                           SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
                                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
                       },
                       {WM_NCPAINT, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT}},
        PaintOrderCase{"Hidden", [](HWND) {}, {}}),
    [](const ::testing::TestParamInfo<PaintOrderCase>& each) {
        return std::string(each.param.name);
    });

// A child reaching past its parent's client area: its window context starts at its own corner and
// stops at the parent's client edge.
TEST_F(FrameTest, AWindowContextCoversTheFrameAndStaysInsideTheParents) {
    // The parent has no frame, so its client is the full 200 pixels wide. The child spans columns
    // 180 to 230 of it, which leaves 200 - 180 = 20 columns inside.
    HWND parent = open_window(WS_POPUP | WS_VISIBLE, "Parent", {40, 30, 240, 150});
    HWND child = CreateWindow("Test", "", WS_CHILD | WS_BORDER | WS_VISIBLE, 180, 10, 50, 30,
                              parent, HMENU(), instance(), nullptr);
    settle();
    HDC dc = GetWindowDC(child);
    ASSERT_TRUE(dc);
    const COLORREF red = RGB(255, 0, 0);
    // Draws across all 50 columns of the child's top row on purpose, so that the 30 past the
    // parent's edge have to be clipped.
    for (int x = 0; x < 50; ++x) {
        SetPixel(dc, x, 0, red);
    }
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    RECT row{0, 0, 50, 1};
    EXPECT_EQ(count_in(child, row, red), 20) << "up to the parent's right edge";
    EXPECT_EQ(window_pixel(child, 0, 0), red);
    // This is column 20 of the child's top row, the first one that clipping must keep off the
    // screen.
    EXPECT_EQ(window_pixel(parent, 200, 10), untouched) << "just past the parent";
}

TEST_F(FrameTest, AMinimisedWindowPaintsItsIconAndNoFrame) {
    register_class_with_icon("Iconic", HICON(0x0200));
    HWND hwnd;
    task("iconic", [this, &hwnd] {
        hwnd = create("Iconic", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE);
        return run_message_loop();
    });
    settle();
    EXPECT_TRUE(received(hwnd, WM_NCPAINT).empty());
    // Comparing the whole log, not searching it, also shows that the icon was painted exactly
    // once.
    EXPECT_EQ(session().service<DesktopLog>().entries(),
              std::vector<std::string>{"icon 0200 painted for window " + log_hex(hwnd.value())});
}

}  // namespace
}  // namespace platform::testing
