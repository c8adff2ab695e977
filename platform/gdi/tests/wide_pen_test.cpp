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
        DeleteObject(SelectObject(hdc, GetStockObject(BLACK_PEN)));
        ReleaseDC(HWND(), hdc);
    }
    void use_pen(int width) {
        DeleteObject(SelectObject(hdc, CreatePen(PS_SOLID, width, RGB(255, 255, 255))));
    }
    Picture shown(Rect area) {
        return picture(screen().surface(), area, {{black, '.'}, {white, '#'}});
    }

    HDC hdc;
};

TEST_F(WidePenTest, AnOddWidthLineEndsInRoundCapsAroundBothEndPoints) {
    use_pen(5);
    MoveTo(hdc, 4, 6);
    LineTo(hdc, 12, 6);
    EXPECT_EQ(shown({0, 3, 17, 10}), (Picture{
                                         ".................",
                                         "...###########...",
                                         "..#############..",
                                         "..#############..",
                                         "..#############..",
                                         "...###########...",
                                         ".................",
                                     }));
}

TEST_F(WidePenTest, AnEvenWidthLineLiesHalfAPixelUpAndLeftWithRoundCaps) {
    use_pen(4);
    MoveTo(hdc, 6, 3);
    LineTo(hdc, 6, 9);
    EXPECT_EQ(shown({2, 0, 10, 12}), (Picture{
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
                                     }));
}

TEST_F(WidePenTest, ADiagonalLineKeepsItsWidthAcrossAndEndsRound) {
    use_pen(6);
    MoveTo(hdc, 4, 4);
    LineTo(hdc, 10, 10);
    EXPECT_EQ(shown({0, 0, 15, 14}), (Picture{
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
                                     }));
}

TEST_F(WidePenTest, APolylineTurnsWithARoundJoin) {
    use_pen(5);
    const POINT corner[] = {{2, 2}, {10, 2}, {10, 11}};
    Polyline(hdc, corner, 3);
    EXPECT_EQ(shown({0, 0, 17, 14}), (Picture{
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
                                     }));
}

TEST_F(WidePenTest, InvertingPaintsEachPixelOfALineOnce) {
    use_pen(7);
    MoveTo(hdc, 3, 9);
    LineTo(hdc, 13, 4);
    Picture copied = shown({0, 0, 17, 14});
    RECT all{0, 0, 17, 14};
    FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SetROP2(hdc, R2_NOT);
    MoveTo(hdc, 3, 9);
    LineTo(hdc, 13, 4);
    EXPECT_EQ(shown({0, 0, 17, 14}), copied);
}

TEST_F(WidePenTest, AZeroLengthLineDrawsNothing) {
    use_pen(5);
    MoveTo(hdc, 8, 7);
    LineTo(hdc, 8, 7);
    EXPECT_EQ(shown({0, 0, 17, 14}), Picture(14, std::string(17, '.')));
}

}  // namespace
}  // namespace platform::gdi::testing
