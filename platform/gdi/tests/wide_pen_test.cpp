/*
 * Draws lines with wide solid pens on a 17 by 14 screen and compares the covered pixels with
 * literal pictures. The fixture does not clear the screen, so the tests rely on a new display
 * starting black. use_pen swaps in a new white pen and deletes the one it replaces, and TearDown
 * frees the last one before it releases the context. Parameterized cases check the shapes of
 * strokes; two plain tests check inverting and zero-length lines.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// Wide solid pens on a small black screen: white strokes.
class WidePenTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 17, 14, 96, 96});
        hdc = GetDC(HWND());
    }
    void TearDown() override {
        // SelectObject returns the pen it replaces. The stock pen has to go in first, because a
        // pen still selected in a context must not be deleted.
        DeleteObject(SelectObject(hdc, GetStockObject(BLACK_PEN)));
        ReleaseDC(HWND(), hdc);
    }
    void use_pen(int width) {
        // Deletes whatever pen was selected before; on the first call that is the context's
        // initial stock pen, for which DeleteObject is harmless.
        DeleteObject(SelectObject(hdc, CreatePen(PS_SOLID, width, RGB(255, 255, 255))));
    }
    Picture shown(Rect area) {
        return picture(screen().surface(), area, {{black, '.'}, {white, '#'}});
    }

    HDC hdc;
};

// A stroke through the points and the pixels it covers in an area of the screen.
struct StrokeCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int width;
    std::vector<POINT> points;
    Rect area;
    // One string per row of the area and one character per column: {0, 3, 17, 10} needs 7 strings
    // of 17.
    Picture covered;
};

class WideStrokeTest : public WidePenTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(WideStrokeTest, CoversThePixelsWithinHalfTheWidth) {
    const StrokeCase& c = GetParam();
    use_pen(c.width);
    Polyline(hdc, c.points.data(), int(c.points.size()));
    EXPECT_EQ(shown(c.area), c.covered);
}

// For width 5 along row 6, pixels within 2.5 of the line count: rows 4 to 8. The cap at x = 4
// reaches column 2, but only column 3 on the outer rows, since 2 * 2 + 2 * 2 exceeds 2.5 * 2.5.
// For width 4 the center line shifts by half a pixel, so x = 6 covers columns 4 to 7.
INSTANTIATE_TEST_SUITE_P(
    Strokes, WideStrokeTest,
    ::testing::Values(StrokeCase{"AnOddWidthEndsInRoundCapsAroundBothEndPoints",
                                 5,
                                 {{4, 6}, {12, 6}},
                                 {0, 3, 17, 10},
                                 Picture{
                                     ".................",
                                     "...###########...",
                                     "..#############..",
                                     "..#############..",
                                     "..#############..",
                                     "...###########...",
                                     ".................",
                                 }},
                      StrokeCase{"AnEvenWidthLiesHalfAPixelUpAndLeftWithRoundCaps",
                                 4,
                                 {{6, 3}, {6, 9}},
                                 {2, 0, 10, 12},
                                 Picture{
                                     "........",
                                     "...##...",
                                     "..####..",
                                     "..####..",
                                     "..####..",
                                     "..####..",
                                     "..####..",
                                     "..####..",
                                     "..####..",
                                     "..####..",
                                     "...##...",
                                     "........",
                                 }},
                      StrokeCase{"ADiagonalKeepsItsWidthAcrossAndEndsRound",
                                 6,
                                 {{4, 4}, {10, 10}},
                                 {0, 0, 15, 14},
                                 Picture{
                                     "...............",
                                     "..####.........",
                                     ".######........",
                                     ".#######.......",
                                     ".########......",
                                     ".#########.....",
                                     "..#########....",
                                     "...#########...",
                                     "....#########..",
                                     ".....########..",
                                     "......#######..",
                                     ".......######..",
                                     "........####...",
                                     "...............",
                                 }},
                      StrokeCase{"APolylineTurnsWithARoundJoin",
                                 5,
                                 {{2, 2}, {10, 2}, {10, 11}},
                                 {0, 0, 17, 14},
                                 Picture{
                                     ".###########.....",
                                     "#############....",
                                     "#############....",
                                     "#############....",
                                     ".############....",
                                     "........#####....",
                                     "........#####....",
                                     "........#####....",
                                     "........#####....",
                                     "........#####....",
                                     "........#####....",
                                     "........#####....",
                                     "........#####....",
                                     ".........###.....",
                                 }}),
    [](const ::testing::TestParamInfo<StrokeCase>& stroke) {
        return std::string(stroke.param.name);
    });

// Draws the same line twice, first in copy mode as the reference, then inverting on a screen made
// black again. A pixel inverted twice would turn back to black and break the match.
TEST_F(WidePenTest, InvertingPaintsEachPixelOfALineOnce) {
    use_pen(7);
    MoveTo(hdc, 3, 9);
    LineTo(hdc, 13, 4);
    Picture copied = shown({0, 0, 17, 14});
    RECT all{0, 0, 17, 14};
    FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SetROP2(hdc, R2_NOT);
    // The first LineTo left the current position at (13, 4), so the start is set again.
    MoveTo(hdc, 3, 9);
    LineTo(hdc, 13, 4);
    EXPECT_EQ(shown({0, 0, 17, 14}), copied);
}

TEST_F(WidePenTest, AZeroLengthLineDrawsNothing) {
    // Round caps alone would leave a disc 5 pixels across; a line without length must not draw
    // them.
    use_pen(5);
    MoveTo(hdc, 8, 7);
    LineTo(hdc, 8, 7);
    EXPECT_EQ(shown({0, 0, 17, 14}), Picture(14, std::string(17, '.')));
}

}  // namespace
}  // namespace platform::gdi::testing
