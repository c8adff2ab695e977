/*
 * Checks which pixels drawing may reach once a region is selected as the clip. Most tests select a
 * region, flood the context with white through fill_all() and compare the screen as text. Together
 * they fix the pixels of an ellipse, the copying of the region on selection, and the difference
 * between an empty region and no region.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

class ClipRegionTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 10, 8, 96, 96});
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }
    Picture shown(Rect area = {0, 0, 10, 8}) {
        return picture(screen().surface(), area, {{black, '.'}, {white, '#'}});
    }
    void fill_all() {
        // Reaches well beyond the screen, so that the clip and the screen edges alone decide what
        // turns white.
        RECT all{-100, -100, 100, 100};
        FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }
    HDC hdc;
};

TEST_F(ClipRegionTest, EllipticRegionPixelSetIsDefined) {
    HRGN region = CreateEllipticRgn(1, 1, 5, 5);
    EXPECT_EQ(SelectClipRgn(hdc, region), COMPLEXREGION);
    fill_all();
    EXPECT_EQ(shown({0, 0, 6, 6}),
              (Picture{"......", "..##..", ".####.", ".####.", "..##..", "......"}));
    EXPECT_TRUE(PtInRegion(region, 2, 1));
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    DeleteObject(region);
}

TEST_F(ClipRegionTest, SelectingCopiesSoTheRegionCanBeDeletedAtOnce) {
    HRGN region = CreateRectRgn(2, 1, 5, 3);
    EXPECT_EQ(SelectClipRgn(hdc, region), SIMPLEREGION);
    EXPECT_TRUE(DeleteObject(region));
    fill_all();
    // Pixel (0, 0) lies outside the clip and stays black. The black line along row 2 blackens just
    // columns 2 to 4, which the fill had made white.
    SetPixel(hdc, 0, 0, RGB(255, 255, 255));
    MoveTo(hdc, 0, 2);
    LineTo(hdc, 10, 2);
    EXPECT_EQ(shown({0, 0, 7, 4}), (Picture{".......", "..###..", ".......", "......."}));
    // A null region removes the clip, so the same SetPixel now succeeds.
    SelectClipRgn(hdc, HRGN());
    SetPixel(hdc, 0, 0, RGB(255, 255, 255));
    EXPECT_EQ(screen().surface().at(0, 0), white);
}

TEST_F(ClipRegionTest, RegionPartlyOffScreenClipsToBoth) {
    HRGN region = CreateEllipticRgn(-4, -4, 4, 4);
    SelectClipRgn(hdc, region);
    DeleteObject(region);
    fill_all();
    // Shows the lower right quarter of an 8 × 8 ellipse centred on the screen's corner.
    EXPECT_EQ(shown({0, 0, 5, 5}), (Picture{"####.", "####.", "###..", "##...", "....."}));
}

TEST_F(ClipRegionTest, EmptyRegionsClipEverything) {
    // Zero width makes the region empty, although SpanRows::ellipse would widen such a box to one
    // pixel.
    HRGN region = CreateEllipticRgn(3, 3, 3, 9);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    EXPECT_EQ(SelectClipRgn(hdc, region), NULLREGION);
    fill_all();
    EXPECT_EQ(shown(), Picture(8, ".........."));
    DeleteObject(region);
}

}  // namespace
}  // namespace platform::gdi::testing
