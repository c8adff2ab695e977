// A window's device contexts leave alone the windows that cover it: top-level windows above it
// always, siblings above it with WS_CLIPSIBLINGS, its children with WS_CLIPCHILDREN; and a clip
// region selected into such a context limits it further.
#include <functional>

#include "overlap_fixture.h"

namespace platform::testing {
namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// The lower window's client area is 100..300 × 100..300; the upper window covers its middle
// columns 150..250 over rows 150..250, so the lower window's rows there come in two pieces.
constexpr RECT lower_place{100, 100, 300, 300};
constexpr RECT upper_place{150, 150, 250, 250};

// The area is in the context's own coordinates, so the same call fills a client area or a whole
// window depending on the context it gets. The brush is a stock object and needs no deleting.
void fill_white(HDC dc, const RECT& area) {
    HBRUSH brush = HBRUSH(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &area, brush);
}

// The name becomes the last part of the test's name, so it must be unique in the suite and made of
// letters and digits. What draw does has to turn the whole client area white, or the count of
// white pixels falls short.
struct DrawingCase {
    const char* name;
    std::function<void(HDC dc, const RECT& client)> draw;
};

class OverlapDrawingTest : public OverlapTest, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(OverlapDrawingTest, ALowerWindowDrawsAroundTheWindowAboveIt) {
    // The lower window must be opened first: a new top-level window goes on top of those already
    // there.
    HWND lower = open_solid(red, lower_place);
    open_solid(blue, upper_place);
    task("draw", [&] {
        HDC dc = GetDC(lower);
        RECT client;
        GetClientRect(lower, &client);
        GetParam().draw(dc, client);
        ReleaseDC(lower, dc);
        return 0;
    });
    // Idle rather than AllExited, because the tasks that own the two windows stay in their message
    // loops.
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in(upper_place, blue), 100 * 100);
    // 40000 - 10000 = 30000 pixels. The exact count also catches drawing that is clipped too much,
    // which the blue count alone would let through.
    EXPECT_EQ(count_in(lower_place, white), 200 * 200 - 100 * 100);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OverlapDrawingTest,
    ::testing::Values(DrawingCase{"FillRect", fill_white},
                      DrawingCase{"PatBlt",
                                  [](HDC dc, const RECT& client) {
                                      SelectObject(dc, GetStockObject(WHITE_BRUSH));
                                      PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
                                  }},
                      DrawingCase{"BitBltFromMemory",
                                  [](HDC dc, const RECT& client) {
                                      HDC memory = CreateCompatibleDC(dc);
                                      // The bitmap is made to match the window's context, not the
                                      // memory one: a fresh memory context holds a monochrome
                                      // bitmap, and a bitmap made to match that would be
                                      // monochrome too.
                                      HBITMAP bitmap =
                                          CreateCompatibleBitmap(dc, client.right, client.bottom);
                                      HGDIOBJ old = SelectObject(memory, bitmap);
                                      PatBlt(memory, 0, 0, client.right, client.bottom, WHITENESS);
                                      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0,
                                             SRCCOPY);
                                      // The bitmap has to be out of the context before it can be
                                      // deleted.
                                      SelectObject(memory, old);
                                      DeleteObject(bitmap);
                                      DeleteDC(memory);
                                  }},
                      DrawingCase{"Rectangle",
                                  [](HDC dc, const RECT& client) {
                                      // The outline is drawn with the pen. The default black pen
                                      // would leave a black edge, 4 * 200 - 4 = 796 pixels missing
                                      // from the white count.
                                      SelectObject(dc, GetStockObject(WHITE_PEN));
                                      SelectObject(dc, GetStockObject(WHITE_BRUSH));
                                      Rectangle(dc, 0, 0, client.right, client.bottom);
                                  }},
                      DrawingCase{"SetPixel",
                                  [](HDC dc, const RECT& client) {
                                      for (int y = 0; y < client.bottom; ++y) {
                                          for (int x = 0; x < client.right; ++x) {
                                              SetPixel(dc, x, y, white);
                                          }
                                      }
                                  }},
                      DrawingCase{"LineTo",
                                  [](HDC dc, const RECT& client) {
                                      SelectObject(dc, GetStockObject(WHITE_PEN));
                                      for (int y = 0; y < client.bottom; ++y) {
                                          MoveTo(dc, 0, y);
                                          // LineTo leaves out its end point, so a line to
                                          // client.right still paints the last column. Rows 50 to
                                          // 149 of the client area run under the upper window and
                                          // must come out in two pieces.
                                          LineTo(dc, client.right, y);
                                      }
                                  }}),
    [](const ::testing::TestParamInfo<DrawingCase>& call) { return std::string(call.param.name); });

TEST_F(OverlapTest, ALowerWindowThatRepaintsLeavesTheUpperOneAlone) {
    HWND lower = open_solid(red, lower_place);
    HWND upper = open_solid(blue, upper_place);
    // This changes no pixel yet: the window procedure looks its colour up by handle when it next
    // paints.
    solid_colors()[lower.value()] = green;
    // The procedure then fills its whole client area, so clipping alone keeps the upper window
    // blue.
    InvalidateRect(lower, nullptr, TRUE);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in(upper_place, blue), 100 * 100);
    EXPECT_EQ(count_in(lower_place, green), 200 * 200 - 100 * 100);

    // Hiding the upper window exposes the 100 by 100 square that the green fill could not reach,
    // and the lower window must now paint that as well.
    ShowWindow(upper, SW_HIDE);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in(lower_place, green), 200 * 200) << "nothing covers it any more";
}

TEST_F(OverlapTest, AFrameDrawnUnderAnotherWindowStaysUnderIt) {
    HWND lower = open_solid(red, lower_place, WS_POPUP | WS_BORDER | WS_VISIBLE);
    open_solid(blue, {50, 50, 150, 150});
    task("draw", [&] {
        // A window context has its origin at the window's corner, so the fill takes in the
        // one-pixel border, which a client context would leave out.
        HDC dc = GetWindowDC(lower);
        fill_white(dc, {0, 0, 200, 200});
        ReleaseDC(lower, dc);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in({50, 50, 150, 150}, blue), 100 * 100);
    // Columns end before 150 in the upper window, so this is the first uncovered pixel of the
    // lower window's top border.
    EXPECT_EQ(screen_pixel(150, 100), white) << "the frame outside the cover";
}

// The clip region covers the lower window's left 100 columns, half of them under the upper window.
TEST_F(OverlapTest, AClipRegionAndTheWindowAboveBothLimitDrawing) {
    HWND lower = open_solid(red, lower_place);
    open_solid(blue, upper_place);
    task("draw", [&] {
        HDC dc = GetDC(lower);
        // The region is in client coordinates: 0..100 by 0..200 here is 100..200 by 100..300 on
        // the screen.
        HRGN left_half = CreateRectRgn(0, 0, 100, 200);
        SelectClipRgn(dc, left_half);
        fill_white(dc, {0, 0, 200, 200});
        // A null region lifts the clipping again. SelectClipRgn works with a copy, so the handle
        // is still the test's to delete.
        SelectClipRgn(dc, HRGN());
        DeleteObject(left_half);
        ReleaseDC(lower, dc);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in(upper_place, blue), 100 * 100);
    // The upper window hides columns 150..200 over rows 150..250 of this half: 20000 - 5000 =
    // 15000 white pixels.
    EXPECT_EQ(count_in({100, 100, 200, 300}, white), 100 * 200 - 50 * 100);
    // These columns lie right of both the upper window and the region, so the clip region alone
    // can have kept them red.
    EXPECT_EQ(count_in({250, 100, 300, 300}, red), 50 * 200) << "outside the clip region";
}

// The parent's client area is 0..300 square; the first child 50..150, the second (made later,
// so lower in Z order) 100..200: they overlap on 100..150 square.
struct SiblingCase {
    const char* name;
    DWORD parent_style;
    // Added to the second child alone; the first one never clips its siblings.
    DWORD second_style;
    int repainting;  // 0 the parent, 1 the first child, 2 the second
    // The colour expected on the square that both children share, once the chosen window has been
    // filled with white.
    COLORREF overlap;
};

class OverlapSiblingTest : public OverlapTest, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(OverlapSiblingTest, RepaintingShowsThroughOnlyWhereTheStylesLetIt) {
    const SiblingCase& sibling = GetParam();
    const std::vector<HWND> family =
        open_family({{green, {0, 0, 300, 300}, WS_POPUP | WS_VISIBLE | sibling.parent_style},
                     {red, {50, 50, 150, 150}, WS_CHILD | WS_VISIBLE},
                     {blue, {100, 100, 200, 200}, WS_CHILD | WS_VISIBLE | sibling.second_style}});
    HWND repainting = family[size_t(sibling.repainting)];
    // Should the window also get a paint message, it fills itself with the same white as the
    // direct drawing below.
    solid_colors()[repainting.value()] = white;
    task("draw", [&] {
        HDC dc = GetDC(repainting);
        // Large enough for the parent; for a child, whose client area is 100 by 100, the excess is
        // cut off at its own edges.
        fill_white(dc, {0, 0, 300, 300});
        ReleaseDC(repainting, dc);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(count_in({100, 100, 150, 150}, sibling.overlap), 50 * 50);
}

// The last case expects blue, not red: the second child lies lower but does not clip its siblings,
// so it had already painted over the first when the family opened. With WS_CLIPSIBLINGS on the
// second child, the shared square stays red from the start.
INSTANTIATE_TEST_SUITE_P(
    Styles, OverlapSiblingTest,
    ::testing::Values(SiblingCase{"LowerSiblingPaintsOverTheOneAbove", 0, 0, 2, white},
                      SiblingCase{"ClipSiblingsKeepsTheOneAbove", 0, WS_CLIPSIBLINGS, 2, red},
                      SiblingCase{"HigherSiblingPaintsOverTheOneBelow", 0, WS_CLIPSIBLINGS, 1,
                                  white},
                      SiblingCase{"ParentPaintsOverItsChildren", 0, 0, 0, white},
                      SiblingCase{"ClipChildrenKeepsTheChildren", WS_CLIPCHILDREN, 0, 0, blue}),
    [](const ::testing::TestParamInfo<SiblingCase>& style) {
        return std::string(style.param.name);
    });

}  // namespace
}  // namespace platform::testing
