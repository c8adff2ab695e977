/*
 * Checks how the display configuration reaches programs through GetDeviceCaps and limits where
 * pixels can be drawn. Tests that need a particular mode call use_display before they ask for a
 * DC, because the configuration can no longer change once the screen exists. The others rely on
 * the default mode or call DisplaySetup directly to see it refuse.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

struct ModeCase {
    PixelFormat format;
    int planes;
    int bits;
    int colors;
    int16_t free_colors;  // 2^(PLANES × BITSPIXEL) − NUMCOLORS in 16 bits, as programs compute it
    bool palette;
};

class DisplayModeTest : public GdiTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModeTest, DeviceCapsDescribeTheMode) {
    const ModeCase& mode = GetParam();
    // Must come before GetDC, while the mode can still be chosen.
    use_display({mode.format, 800, 600, 96, 96});
    HDC hdc = GetDC(HWND());
    int planes = GetDeviceCaps(hdc, PLANES);
    int bits = GetDeviceCaps(hdc, BITSPIXEL);
    EXPECT_EQ(planes, mode.planes);
    EXPECT_EQ(bits, mode.bits);
    EXPECT_EQ(GetDeviceCaps(hdc, NUMCOLORS), mode.colors);
    // With 256 colours this is 256 − 20 = 236. In true colour 1 << 24 does not fit in 16 bits and
    // becomes 0, and NUMCOLORS is -1, so the result is 0 − (−1) = 1.
    auto free_colors = int16_t(int16_t(1 << (planes * bits)) - GetDeviceCaps(hdc, NUMCOLORS));
    EXPECT_EQ(free_colors, mode.free_colors);
    EXPECT_EQ((GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0, mode.palette);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 800);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 600);
    ReleaseDC(HWND(), hdc);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayModeTest,
                         ::testing::Values(ModeCase{PixelFormat::Color256, 1, 8, 20, 236, true},
                                           ModeCase{PixelFormat::Color16, 1, 4, 16, 0, false},
                                           ModeCase{PixelFormat::Mono, 1, 1, 2, 0, false},
                                           ModeCase{PixelFormat::TrueColor, 1, 24, -1, 1, false}));

class DisplaySetupTest : public GdiTest {};

TEST_F(DisplaySetupTest, DefaultIs640By480With256Colours) {
    HDC hdc = GetDC(HWND());
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(hdc, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(hdc, NUMRESERVED), 20);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
    ReleaseDC(HWND(), hdc);
}

TEST_F(DisplaySetupTest, NonSquarePixelsAreReported) {
    use_display({PixelFormat::Color256, 640, 480, 72, 96});
    HDC hdc = GetDC(HWND());
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 72);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
    // The aspect figures are relative pixel sizes, so they run opposite to the densities: 72
    // pixels per inch across against 96 down makes a pixel wider than it is high, in the ratio 96
    // to 72.
    EXPECT_EQ(GetDeviceCaps(hdc, ASPECTX), 96);
    EXPECT_EQ(GetDeviceCaps(hdc, ASPECTY), 72);
    ReleaseDC(HWND(), hdc);
}

class ScreenSizeTest : public GdiTest, public ::testing::WithParamInterface<Rect> {};

// The rectangle gives the size, and the last pixel inside it.
TEST_P(ScreenSizeTest, PixelsReachTheLastColumnAndRowOnly) {
    Rect size = GetParam();
    use_display({PixelFormat::Color256, size.right, size.bottom, 96, 96});
    HDC hdc = GetDC(HWND());
    // SetPixel returns the colour it drew, or CLR_INVALID outside the surface. Since right and
    // bottom are exclusive, a 1×1 screen accepts only (0, 0).
    EXPECT_EQ(SetPixel(hdc, size.right - 1, size.bottom - 1, RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(SetPixel(hdc, size.right, size.bottom - 1, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(SetPixel(hdc, size.right - 1, size.bottom, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(screen().surface().at(size.right - 1, size.bottom - 1), red);
    ReleaseDC(HWND(), hdc);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeTest,
                         ::testing::Values(Rect{0, 0, 1, 1}, Rect{0, 0, 2600, 40},
                                           Rect{0, 0, 1025, 768}));

TEST_F(DisplaySetupTest, ConfigurationIsFixedOnceTheScreenExists) {
    // Asking for the screen creates it, which is what makes the following configure call fail. The
    // format then stays at the default.
    screen();
    EXPECT_FALSE(session().service<DisplaySetup>().configure({PixelFormat::Mono, 10, 10, 96, 96}));
    EXPECT_EQ(screen().format(), PixelFormat::Color256);
}

TEST_F(DisplaySetupTest, RejectsImpossibleSizes) {
    DisplaySetup& setup = session().service<DisplaySetup>();
    // No screen has been requested in this test, so the refusals come from the values: a zero
    // width, a zero density and an excessive width.
    EXPECT_FALSE(setup.configure({PixelFormat::Color256, 0, 480, 96, 96}));
    EXPECT_FALSE(setup.configure({PixelFormat::Color256, 640, 480, 0, 96}));
    EXPECT_FALSE(setup.configure({PixelFormat::Color256, 100000, 480, 96, 96}));
}

}  // namespace
}  // namespace platform::gdi::testing
