/*
 * Checks that clipping a line to the screen leaves its visible pixels where they belong. One group
 * draws each line on the screen and again, shifted, on a large bitmap, then compares the two pixel
 * by pixel. Another uses the ends of the 16-bit coordinate range and looks at chosen pixels. The
 * last draws a white line over a blue one and erases it with a black pen of equal width, after
 * which nothing but the white line's pixels may have changed.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

// Lines on a 64×48 screen compared with the same lines drawn on a large bitmap, shifted so that
// they lie (almost) wholly inside it: clipping must not move any pixel.
class LineClippingTest : public GdiTest {
  protected:
    // Large enough to make the far end points positive and small enough to stay on the 3200 × 3100
    // bitmap: y -1490 becomes 10, x 1600 becomes 3100 and y 1500 becomes 3000.
    static constexpr int shift = 1500;

    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 64, 48, 96, 96});
        screen_dc = GetDC(HWND());
        big = CreateCompatibleBitmap(screen_dc, 3200, 3100);
        big_dc = CreateCompatibleDC(screen_dc);
        SelectObject(big_dc, big);
    }
    void TearDown() override {
        // Deleting the context first releases the bitmap that is selected into it.
        DeleteDC(big_dc);
        DeleteObject(big);
        ReleaseDC(HWND(), screen_dc);
    }

    void draw(HDC hdc, int dx, int dy, Point from, Point to, int width) {
        HGDIOBJ old = SelectObject(hdc, CreatePen(PS_SOLID, width, RGB(255, 255, 255)));
        MoveTo(hdc, from.x + dx, from.y + dy);
        LineTo(hdc, to.x + dx, to.y + dy);
        // Selecting the old pen returns the one created above, which is then free to be deleted.
        DeleteObject(SelectObject(hdc, old));
    }

    void expect_same_pixels_inside_the_screen() {
        const Surface& small = screen().surface();
        const Surface& large = surface_of(big);
        int drawn = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                ASSERT_EQ(small.at(x, y), large.at(x + shift, y + shift)) << x << "," << y;
                drawn += small.at(x, y) == white;
            }
        }
        // Two blank pictures would compare equal, so at least one white pixel is required.
        EXPECT_GT(drawn, 0);
    }

    HDC screen_dc;
    HDC big_dc;
    HBITMAP big;
};

struct FarLine {
    Point from;
    Point to;
    int width;
};

class FarLineTest : public LineClippingTest, public ::testing::WithParamInterface<FarLine> {};

TEST_P(FarLineTest, ClippingLeavesThePixelsInsideUnchanged) {
    const FarLine& line = GetParam();
    draw(screen_dc, 0, 0, line.from, line.to, line.width);
    draw(big_dc, shift, shift, line.from, line.to, line.width);
    expect_same_pixels_inside_the_screen();
}

INSTANTIATE_TEST_SUITE_P(Lines, FarLineTest,
                         ::testing::Values(FarLine{{-1400, -1000}, {1500, 1100}, 1},
                                           FarLine{{1460, -1450}, {-1300, 1400}, 1},
                                           FarLine{{30, -1490}, {10, 1500}, 1},
                                           FarLine{{-1200, 20}, {1600, 25}, 1},
                                           FarLine{{-1400, -1000}, {1500, 1100}, 7}));

TEST_F(LineClippingTest, ExtremeCoordinatesStillDrawTheVisiblePart) {
    // The end points are the limits of a signed 16-bit integer; their distance, 65535, no longer
    // fits into one.
    draw(screen_dc, 0, 0, {-32768, 10}, {32767, 10}, 1);
    draw(screen_dc, 0, 0, {20, 32767}, {20, -32768}, 3);
    const Surface& small = screen().surface();
    EXPECT_EQ(small.at(0, 10), white);
    EXPECT_EQ(small.at(63, 10), white);
    // A pen of width 3 centred on column 20 covers columns 19 to 21, and column 22 stays black.
    EXPECT_EQ(small.at(19, 0), white);
    EXPECT_EQ(small.at(21, 47), white);
    EXPECT_EQ(small.at(22, 47), black);
}

// The pen width is the first element of the tuple. The width inside FarLine is not read here,
// which is why the values below leave it at 0.
class WideLineTest : public LineClippingTest,
                     public ::testing::WithParamInterface<std::tuple<int, FarLine>> {};

TEST_P(WideLineTest, EraserWithTheSameWidthRemovesExactlyTheLine) {
    auto [width, line] = GetParam();
    auto pixels = [this] {
        auto all = screen().surface().row(0);
        return std::vector<uint32_t>(all.begin(), all.begin() + 64 * 48);
    };
    // This blue line gives the picture some content, so an eraser reaching beyond the white line
    // could be noticed.
    HGDIOBJ old = SelectObject(screen_dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    MoveTo(screen_dc, 5, 40);
    LineTo(screen_dc, 60, 3);
    DeleteObject(SelectObject(screen_dc, old));
    std::vector<uint32_t> before = pixels();
    draw(screen_dc, 0, 0, line.from, line.to, width);
    std::vector<uint32_t> drawn = pixels();
    old = SelectObject(screen_dc, CreatePen(PS_SOLID, width, RGB(0, 0, 0)));
    // LineTo left the current position at the far end, so the start point has to be set again.
    MoveTo(screen_dc, line.from.x, line.from.y);
    LineTo(screen_dc, line.to.x, line.to.y);
    DeleteObject(SelectObject(screen_dc, old));
    std::vector<uint32_t> erased = pixels();
    int covered = 0;
    for (size_t i = 0; i < erased.size(); ++i) {
        bool on_line = drawn[i] == white;
        covered += on_line;
        // Where the white line crossed the blue one, black is expected and not the blue from
        // before.
        ASSERT_EQ(erased[i], on_line ? black : before[i]) << "at " << i % 64 << "," << i / 64;
    }
    EXPECT_GE(covered, width);
}

INSTANTIATE_TEST_SUITE_P(Widths, WideLineTest,
                         ::testing::Combine(::testing::Values(1, 2, 5, 20),
                                            ::testing::Values(FarLine{{3, 3}, {50, 20}, 0},
                                                              FarLine{{60, 2}, {-40, 45}, 0},
                                                              FarLine{{10, 46}, {12, 0}, 0})));

}  // namespace
}  // namespace platform::gdi::testing
