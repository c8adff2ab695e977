/*
 * Checks drawing a small screen into window memory against pixel values worked out separately. The
 * fixture fills a 4 by 3 palette surface and hands it to ScreenChanges; the drawing tests build a
 * ScreenPlacement, call draw_screen_part on a Window and read the pixels back with at(). The
 * fixture's expected values come from the surface and palette through shown(), not from the copy
 * being drawn, so a wrong source pixel and a wrong encoding both show up.
 */
#include "display/window_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/frame.h"

namespace platform::display {
namespace {

// A window's pixels in memory, read back as the encoding's values.
struct Window {
    int width;
    int height;
    PixelEncoding encoding;
    // Members initialise in the order they are declared, so this must stay below width and
    // encoding and above bytes, which is sized from it. With 4 pixels of 3 bytes a row takes 15
    // bytes.
    int pitch = width * encoding.bytes + 3;  // rows padded, as a display's may be
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(pitch) * size_t(height), 0xEE);

    WindowPixels pixels() { return {bytes.data(), pitch, width, height, encoding}; }
    uint32_t at(int x, int y) const {
        // Formats of 2 or 3 bytes fill only the low part, so the rest must start at zero to
        // compare equal with encode().
        uint32_t value = 0;
        std::memcpy(&value, &bytes[size_t(y) * size_t(pitch) + size_t(x) * size_t(encoding.bytes)],
                    size_t(encoding.bytes));
        return value;
    }
};

constexpr PixelEncoding xrgb8888{4, 16, 8, 0, 0, 0, 0, 0};
constexpr PixelEncoding argb8888{4, 16, 8, 0, 0, 0, 0, 0xFF000000};
constexpr PixelEncoding rgb565{2, 11, 5, 0, 3, 2, 3, 0};
// Red sits in the lowest byte here, so memory holds red, green, blue in that order.
constexpr PixelEncoding rgb24{3, 0, 8, 16, 0, 0, 0, 0};

class WindowPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each pixel's value says where it is: 16 × row + column.
        for (int32_t y = 0; y < screen.height(); ++y) {
            for (int32_t x = 0; x < screen.width(); ++x) {
                // The highest value is 16 × 2 + 3 = 35, so each pixel has its own palette index.
                screen.set(x, y, uint32_t(16 * y + x));
            }
        }
        // Drawing reads this copy, so it must be taken after the surface is filled.
        changes.take(screen, palette);
    }
    uint32_t shown(int x, int y, const PixelEncoding& encoding) const {
        return encoding.encode(value_colors(screen.format(), palette)[size_t(screen.at(x, y))]);
    }

    gdi::Surface screen{4, 3, gdi::PixelFormat::Color256};
    gdi::HardwarePalette palette;
    ScreenChanges changes;
};

TEST(PixelEncodingTest, PacksEachChannelIntoItsBits) {
    const gdi::Rgb color{0xF8, 0xFC, 0x08};
    EXPECT_EQ(xrgb8888.encode(color), 0x00F8FC08u);
    EXPECT_EQ(argb8888.encode(color), 0xFFF8FC08u);
    // 31 << 11 | 63 << 5 | 1: red F8 and blue 08 lose three bits, green FC two.
    EXPECT_EQ(rgb565.encode(color), 0xFFE1u);
    EXPECT_EQ(rgb24.encode(color), 0x08FCF8u);
}

TEST_F(WindowPixelsTest, EveryWindowPixelShowsTheNearestScreenPixelInEveryEncoding) {
    struct Case {
        ScreenArea area;
        int window_width;
        int window_height;
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, 4, 3},    // one to one
        {{0, 0, 12, 9}, 12, 9},  // three times
        {{2, 0, 6, 4}, 10, 4},   // bars left and right, a scale of 1.5
    };
    for (const PixelEncoding& encoding : {xrgb8888, argb8888, rgb565, rgb24}) {
        for (const Case& each : cases) {
            Window window{each.window_width, each.window_height, encoding};
            const ScreenPlacement placement(4, 3, each.area);
            const gdi::Rect drawn =
                draw_screen_part(changes, placement, {0, 0, 4, 3}, window.pixels());
            EXPECT_EQ(drawn,
                      (gdi::Rect{each.area.left, each.area.top, each.area.left + each.area.width,
                                 each.area.top + each.area.height}));
            for (int y = 0; y < each.area.height; ++y) {
                for (int x = 0; x < each.area.width; ++x) {
                    // Whole division picks the source: a width of 6 over 4 columns shows columns
                    // 0, 0, 1, 2, 2, 3.
                    const int source_x = x * 4 / each.area.width;
                    const int source_y = y * 3 / each.area.height;
                    ASSERT_EQ(window.at(each.area.left + x, each.area.top + y),
                              shown(source_x, source_y, encoding))
                        << "bytes " << encoding.bytes << ", window pixel " << x << "," << y
                        << " of a " << each.area.width << "x" << each.area.height << " area";
                }
            }
        }
    }
}

TEST_F(WindowPixelsTest, APartTouchesOnlyTheWindowPixelsThatShowIt) {
    Window window{8, 6, xrgb8888};
    const ScreenPlacement placement(4, 3, {0, 0, 8, 6});
    const gdi::Rect drawn = draw_screen_part(changes, placement, {1, 1, 3, 2}, window.pixels());
    // At twice the size column 1 starts at window pixel 2 and column 3, the excluded edge, at 6;
    // rows 1 to 2 become 2 to 4.
    EXPECT_EQ(drawn, (gdi::Rect{2, 2, 6, 4}));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 4;
            // A drawn xrgb8888 pixel has a zero top byte, so it can't be mistaken for the 0xEE
            // fill.
            EXPECT_EQ(window.at(x, y) == 0xEEEEEEEEu, !inside) << x << "," << y;
        }
    }
}

TEST_F(WindowPixelsTest, TrueColourValuesAreTheirOwnColours) {
    gdi::Surface true_color{2, 1, gdi::PixelFormat::TrueColor};
    true_color.set(0, 0, RGB(0x12, 0x34, 0x56));
    true_color.set(1, 0, RGB(0xFF, 0x00, 0x80));
    ScreenChanges copy;
    copy.take(true_color, palette);
    Window window{2, 1, rgb565};
    draw_screen_part(copy, ScreenPlacement(2, 1, {0, 0, 2, 1}), {0, 0, 2, 1}, window.pixels());
    // The palette plays no part in the expected values: 0x12, 0x34, 0x56 give 2 << 11 | 13 << 5 |
    // 10 = 0x11AA.
    EXPECT_EQ(window.at(0, 0), rgb565.encode({0x12, 0x34, 0x56}));
    EXPECT_EQ(window.at(1, 0), rgb565.encode({0xFF, 0x00, 0x80}));
}

}  // namespace
}  // namespace platform::display
