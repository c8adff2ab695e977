/*
 * Fits the screen's proportions into a window and maps window points back to screen pixels, with
 * 64-bit products so that large sizes do not overflow.
 */
#include "display/screen_area.h"

#include <algorithm>
#include <cstdint>

namespace platform::display {

ScreenArea fit_screen(int screen_width, int screen_height, int window_width, int window_height) {
    // Compared as products, so that an exact fit is found without rounding.
    const int64_t by_width = int64_t(window_width) * screen_height;
    // A 640 × 480 screen in a 1920 × 1080 window compares 921600 with 691200, so the width becomes
    // 691200 / 480 = 1440 and left 240.
    const int64_t by_height = int64_t(window_height) * screen_width;
    ScreenArea area{0, 0, window_width, window_height};
    if (by_width > by_height) {
        area.width = int(by_height / screen_height);
    } else if (by_height > by_width) {
        area.height = int(by_width / screen_width);
    }
    area.left = (window_width - area.width) / 2;
    area.top = (window_height - area.height) / 2;
    return area;
}

POINT screen_point(const ScreenArea& area, int screen_width, int screen_height, int x, int y) {
    auto along = [](int at, int start, int shown, int pixels) {
        // With start 240, shown 1440 and 640 pixels, 960 gives 720 * 640 / 1440 = 320.
        const int64_t pixel = (int64_t(at) - start) * pixels / std::max(shown, 1);
        return int16_t(std::clamp<int64_t>(pixel, 0, pixels - 1));
    };
    return POINT{along(x, area.left, area.width, screen_width),
                 along(y, area.top, area.height, screen_height)};
}

}  // namespace platform::display
