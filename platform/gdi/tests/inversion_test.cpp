#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

class InversionTest : public GdiTest, public ::testing::WithParamInterface<PixelFormat> {};

// Inverting stored values swaps black and white on every display, so a line drawn with R2_NOT
// over black shows white.
TEST_P(InversionTest, NotOfBlackShowsWhite) {
    use_display({GetParam(), 8, 2, 96, 96});
    HDC hdc = GetDC(HWND());
    SetROP2(hdc, R2_NOT);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, 8, 0);
    EXPECT_EQ(GetPixel(hdc, 3, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 3, 1), RGB(0, 0, 0));
    RECT row{0, 0, 8, 1};
    InvertRect(hdc, &row);
    EXPECT_EQ(GetPixel(hdc, 3, 0), RGB(0, 0, 0));
    ReleaseDC(HWND(), hdc);
}

INSTANTIATE_TEST_SUITE_P(Displays, InversionTest,
                         ::testing::Values(PixelFormat::Mono, PixelFormat::Color16,
                                           PixelFormat::Color256, PixelFormat::TrueColor));

}  // namespace
}  // namespace platform::gdi::testing
