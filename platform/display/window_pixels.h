// Drawing the screen into a window's own pixels: the window's pixel format as masks and shifts,
// the nearest-pixel placement of the screen on the area of the window that shows it, and the
// routine that writes the window pixels showing one rectangle of the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "display/screen_area.h"
#include "display/screen_changes.h"
#include "gdi/core/geometry.h"
#include "gdi/core/rgb.h"

namespace platform::display {

// A packed RGB format of 2, 3 or 4 bytes a pixel, little-endian in memory; each channel's
// 8 bits lose their low `loss` bits and move up by `shift`.
struct PixelEncoding {
    int bytes = 4;
    uint8_t red_shift = 16, green_shift = 8, blue_shift = 0;
    uint8_t red_loss = 0, green_loss = 0, blue_loss = 0;
    uint32_t opaque = 0;  // the alpha bits, all set, of formats that have them

    uint32_t encode(gdi::Rgb color) const {
        return uint32_t(color.red >> red_loss) << red_shift |
               uint32_t(color.green >> green_loss) << green_shift |
               uint32_t(color.blue >> blue_loss) << blue_shift | opaque;
    }
};

// A window's pixels: rows top first, `pitch` bytes apart.
struct WindowPixels {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    PixelEncoding encoding;
};

// Where each window pixel of the shown area takes its screen pixel from.
class ScreenPlacement {
  public:
    ScreenPlacement() = default;
    ScreenPlacement(int screen_width, int screen_height, const ScreenArea& area);

    const ScreenArea& area() const { return area_; }
    // The window pixels that show the given screen pixels.
    gdi::Rect window_rect(const gdi::Rect& screen_rect) const;
    int32_t source_column(int32_t window_x) const {
        return source_column_[size_t(window_x - area_.left)];
    }
    int32_t source_row(int32_t window_y) const { return source_row_[size_t(window_y - area_.top)]; }

  private:
    int screen_width_ = 0;
    int screen_height_ = 0;
    ScreenArea area_;
    std::vector<int32_t> source_column_;
    std::vector<int32_t> source_row_;
};

// Writes the window pixels that show `screen_rect` of the copy in `screen`; returns them.
gdi::Rect draw_screen_part(const ScreenChanges& screen, const ScreenPlacement& placement,
                           const gdi::Rect& screen_rect, const WindowPixels& window);

}  // namespace platform::display
