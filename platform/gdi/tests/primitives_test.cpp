/*
 * Draws pixels, lines, rectangles, ellipses and polygons on a small black screen and compares the
 * result with pictures written as strings, one per row and one letter per pixel. Each test picks
 * its pen, brush and draw mode through the fixture's helpers or relies on the context's defaults,
 * a black pen and a white brush. The pictures pin down the edge rules: which border pixels belong
 * to a shape, how halves are rounded and what swapped, empty or oversized coordinates do.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// A small black 256-colour screen, drawn on through the screen's context.
class PrimitivesTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 12, 8, 96, 96});
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }

    Picture shown(Rect area = {0, 0, 12, 8}) {
        return picture(screen().surface(), area, {{black, '.'}, {white, '#'}, {red, 'r'}});
    }
    void use_pen(int width, COLORREF color) {
        // SelectObject returns the pen used until now, which is deleted because nothing needs it
        // any more. The first time this is a stock pen, and deleting a stock object does no harm.
        DeleteObject(SelectObject(hdc, CreatePen(PS_SOLID, width, color)));
    }
    void use_brush(COLORREF color) { DeleteObject(SelectObject(hdc, CreateSolidBrush(color))); }
    // The kind of the object decides what it replaces, so NULL_PEN and NULL_BRUSH can be in use
    // together.
    void use_stock(int id) { DeleteObject(SelectObject(hdc, GetStockObject(id))); }

    HDC hdc;
};

TEST_F(PrimitivesTest, SetPixelPaintsOnePixelAndIgnoresTheDrawMode) {
    SetROP2(hdc, R2_NOT);
    EXPECT_EQ(SetPixel(hdc, 2, 1, RGB(255, 255, 255)), RGB(255, 255, 255));
    // If the draw mode applied, this second call would invert the white pixel back to black.
    SetPixel(hdc, 2, 1, RGB(255, 255, 255));
    // One point just outside each of the four sides.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {12, 0}, {0, 8}, {0, -1}}) {
        EXPECT_EQ(SetPixel(hdc, x, y, RGB(255, 255, 255)), CLR_INVALID);
    }
    EXPECT_EQ(shown({0, 0, 4, 3}), (Picture{"....", "..#.", "...."}));
}

TEST_F(PrimitivesTest, FillRectCoversRightAndBottomExclusive) {
    // Columns 1 to 3 and rows 2 to 3 are filled; 4 is the first coordinate left out both ways.
    RECT rect{1, 2, 4, 4};
    SetROP2(hdc, R2_NOT);
    EXPECT_NE(FillRect(hdc, &rect, HBRUSH(GetStockObject(WHITE_BRUSH))), 0);
    EXPECT_EQ(shown({0, 0, 6, 5}), (Picture{"......", "......", ".###..", ".###..", "......"}));
}

TEST_F(PrimitivesTest, FillRectWithReversedOrEmptyCornersPaintsNothing) {
    // In turn: left and right swapped, top and bottom swapped, and a width of zero.
    for (RECT rect : {RECT{4, 2, 1, 4}, RECT{1, 4, 4, 2}, RECT{3, 3, 3, 6}}) {
        FillRect(hdc, &rect, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }
    EXPECT_EQ(shown(), Picture(8, "............"));
}

TEST_F(PrimitivesTest, FillRectIsClippedToTheScreen) {
    // Only columns 0 to 2 of rows 6 and 7 lie on the screen.
    RECT rect{-5, 6, 3, 100};
    FillRect(hdc, &rect, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(shown({0, 5, 5, 8}), (Picture{".....", "###..", "###.."}));
}

TEST_F(PrimitivesTest, RectangleWithThinPenCoversExactlyItsBox) {
    use_pen(1, RGB(255, 0, 0));
    Rectangle(hdc, 1, 1, 6, 5);
    EXPECT_EQ(shown({0, 0, 7, 6}),
              (Picture{".......", ".rrrrr.", ".r###r.", ".r###r.", ".rrrrr.", "......."}));
}

TEST_F(PrimitivesTest, RectangleWithNullPenFillsTheWholeBox) {
    use_stock(NULL_PEN);
    // Unlike FillRect, Rectangle accepts swapped corners: (5, 4) and (2, 2) describe columns 2 to
    // 4 and rows 2 to 3.
    Rectangle(hdc, 5, 4, 2, 2);
    EXPECT_EQ(shown({1, 1, 6, 5}), (Picture{".....", ".###.", ".###.", "....."}));
}

TEST_F(PrimitivesTest, WidePenFrameLiesInsideTheBox) {
    use_pen(2, RGB(255, 0, 0));
    use_stock(NULL_BRUSH);
    // The frame takes two pixels from each side of the 6 × 6 box, which leaves a 2 × 2 hole; row 6
    // and column 6 stay untouched.
    Rectangle(hdc, 0, 0, 6, 6);
    EXPECT_EQ(shown({0, 0, 7, 7}), (Picture{"rrrrrr.", "rrrrrr.", "rr..rr.", "rr..rr.", "rrrrrr.",
                                            "rrrrrr.", "......."}));
}

struct LineCase {
    Point from;
    Point to;
    Picture expected;
};

class ThinLineTest : public PrimitivesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ThinLineTest, EndPointIsNotDrawn) {
    const LineCase& line = GetParam();
    use_pen(1, RGB(255, 255, 255));
    MoveTo(hdc, line.from.x, line.from.y);
    LineTo(hdc, line.to.x, line.to.y);
    // The current position moves to the end point even though that pixel is not drawn. The low
    // word holds x, the high word y.
    EXPECT_EQ(GetCurrentPosition(hdc), DWORD(MAKELONG(WORD(line.to.x), WORD(line.to.y))));
    EXPECT_EQ(shown({0, 0, 6, 4}), line.expected);
}

// From (0, 0) to (4, 1) the exact height at x = 2 is 0.5. Rounded away from the start it gives row
// 1, so columns 0 and 1 lie in row 0 and columns 2 and 3 in row 1. Drawn from (4, 1), the same
// half goes to row 0, so the two directions cover different pixels.
INSTANTIATE_TEST_SUITE_P(
    Lines, ThinLineTest,
    ::testing::Values(LineCase{{1, 1}, {5, 1}, {"......", ".####.", "......", "......"}},
                      LineCase{{4, 1}, {0, 1}, {"......", ".####.", "......", "......"}},
                      LineCase{{2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "......"}},
                      LineCase{{0, 0}, {3, 3}, {"#.....", ".#....", "..#...", "......"}},
                      // Halves round away from the start point.
                      LineCase{{0, 0}, {4, 1}, {"##....", "..##..", "......", "......"}},
                      LineCase{{4, 1}, {0, 0}, {".##...", "...##.", "......", "......"}},
                      LineCase{{3, 3}, {3, 3}, {"......", "......", "......", "......"}}));

TEST_F(PrimitivesTest, NotModeTwiceRestoresThePicture) {
    // A half white, half black ground makes the inversion run over both colours.
    RECT half{0, 0, 6, 8};
    FillRect(hdc, &half, HBRUSH(GetStockObject(WHITE_BRUSH)));
    Picture before = shown();
    SetROP2(hdc, R2_NOT);
    for (int pass = 0; pass < 2; ++pass) {
        MoveTo(hdc, 0, 7);
        LineTo(hdc, 11, 0);
        Ellipse(hdc, 1, 1, 9, 7);
        if (pass == 0) {
            // Without this check the test would also pass if nothing were drawn at all.
            EXPECT_NE(shown(), before);
        }
    }
    EXPECT_EQ(shown(), before);
    SetROP2(hdc, R2_NOP);
    Rectangle(hdc, 0, 0, 12, 8);
    EXPECT_EQ(shown(), before);
}

TEST_F(PrimitivesTest, EllipseOfFourByFourIsARoundedSquare) {
    use_stock(NULL_PEN);
    // The centre of corner pixel (1, 1) is 1.5 from the middle on both axes, and 2.25 + 2.25 = 4.5
    // exceeds the squared radius of 4, so it stays black. Pixel (2, 1) gives 0.25 + 2.25 = 2.5 and
    // is filled.
    Ellipse(hdc, 1, 1, 5, 5);
    EXPECT_EQ(shown({0, 0, 6, 6}),
              (Picture{"......", "..##..", ".####.", ".####.", "..##..", "......"}));
}

TEST_F(PrimitivesTest, EllipseOutlineWithHollowBrush) {
    use_pen(1, RGB(255, 0, 0));
    use_stock(NULL_BRUSH);
    Ellipse(hdc, 0, 0, 7, 5);
    EXPECT_EQ(shown({0, 0, 7, 5}),
              (Picture{".rrrrr.", "r.....r", "r.....r", "r.....r", ".rrrrr."}));
}

TEST_F(PrimitivesTest, RoundRectCornersAreQuarterEllipses) {
    use_pen(1, RGB(255, 0, 0));
    use_stock(NULL_BRUSH);
    // The last two arguments are the full width and height of the corner ellipse, so each corner
    // is a 2 × 2 quarter, of which only the outermost pixel is left out.
    RoundRect(hdc, 0, 0, 8, 6, 4, 4);
    EXPECT_EQ(shown({0, 0, 9, 6}), (Picture{".rrrrrr..", "r......r.", "r......r.", "r......r.",
                                            "r......r.", ".rrrrrr.."}));
}

TEST_F(PrimitivesTest, RoundRectWithCornersLargerThanTheBoxIsTheEllipse) {
    use_stock(NULL_PEN);
    RoundRect(hdc, 0, 0, 5, 5, 40, 40);
    Picture rounded = shown({0, 0, 5, 5});
    EXPECT_EQ(rounded, (Picture{".###.", "#####", "#####", "#####", ".###."}));
    RECT all{0, 0, 12, 8};
    // The screen is cleared so that the second shape cannot pass on pixels of the first.
    FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    Ellipse(hdc, 0, 0, 5, 5);
    EXPECT_EQ(shown({0, 0, 5, 5}), rounded);
}

TEST_F(PrimitivesTest, EllipseCornersComeInAnyOrder) {
    Ellipse(hdc, 1, 6, 9, 0);
    Picture swapped = shown();
    RECT all{0, 0, 12, 8};
    FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    Ellipse(hdc, 1, 0, 9, 6);
    EXPECT_EQ(shown(), swapped);
}

TEST_F(PrimitivesTest, FlatEllipsesCollapseToLines) {
    use_pen(1, RGB(255, 255, 255));
    // With no height, the ellipse still paints one row, columns 1 to 5. The next one has no width
    // and paints column 8, rows 2 to 4.
    Ellipse(hdc, 1, 1, 6, 1);
    Ellipse(hdc, 8, 2, 8, 5);
    EXPECT_EQ(shown({0, 0, 10, 6}), (Picture{"..........", ".#####....", "........#.", "........#.",
                                             "........#.", ".........."}));
}

TEST_F(PrimitivesTest, ShapeCoordinatesAreSixteenBitIntegers) {
    // 65536 + 2 is 2 on the platform; nothing out of range is ever allocated for.
    use_stock(NULL_PEN);
    use_stock(NULL_BRUSH);
    // With neither pen nor brush nothing is painted; the call only has to succeed. The low 16 bits
    // of 2000000000 are 37888, which as a signed value is -27648.
    EXPECT_TRUE(Ellipse(hdc, -2000000000, -2000000000, 2000000000, 2000000000));
    use_pen(1, RGB(255, 0, 0));
    // The left edge 65538 wraps to 2, so the box is 2 × 2 and consists of outline only.
    EXPECT_TRUE(Rectangle(hdc, 65536 + 2, 0, 4, 2));
    EXPECT_EQ(shown({0, 0, 5, 3})[0], "..rr.");
}

TEST_F(PrimitivesTest, PolygonFillsPixelsWhoseCentresAreInside) {
    use_stock(NULL_PEN);
    POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    Polygon(hdc, square, 4);
    // The slanted side is the line x + y = 12. In row 0 the centre of column 10 gives 10.5 + 0.5 =
    // 11 and is inside, while column 11 gives exactly 12 and is left out. Each row below is one
    // pixel shorter, until row 5 has none.
    POINT triangle[] = {{6, 0}, {12, 0}, {6, 6}};
    Polygon(hdc, triangle, 3);
    EXPECT_EQ(shown({0, 0, 12, 7}),
              (Picture{"......#####.", ".####.####..", ".####.###...", ".####.##....",
                       "......#.....", "............", "............"}));
}

TEST_F(PrimitivesTest, PolygonOutlineClosesTheShape) {
    use_pen(1, RGB(255, 0, 0));
    use_stock(NULL_BRUSH);
    // The fourth side, from (1, 4) back to (1, 1), is not listed and has to be added by Polygon.
    // The outline passes through the points themselves, so column 4 and row 4 are painted.
    POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    Polygon(hdc, square, 4);
    EXPECT_EQ(shown({0, 0, 6, 6}),
              (Picture{"......", ".rrrr.", ".r..r.", ".r..r.", ".rrrr.", "......"}));
}

TEST_F(PrimitivesTest, FrameAndInvertRect) {
    RECT box{1, 1, 5, 4};
    FrameRect(hdc, &box, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The frame leaves just columns 2 and 3 of row 2 black; inverting them turns the box into a
    // solid white block.
    RECT inner{2, 2, 4, 3};
    InvertRect(hdc, &inner);
    EXPECT_EQ(shown({0, 0, 6, 5}), (Picture{"......", ".####.", ".####.", ".####.", "......"}));
}

}  // namespace
}  // namespace platform::gdi::testing
