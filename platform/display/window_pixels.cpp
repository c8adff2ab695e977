/*
 * Scales a screen copy into window memory by nearest pixel, using tables of source columns and
 * rows built once per placement. draw_screen_part maps the screen rectangle to window pixels and
 * picks a draw for the pixel size; that one chooses how a value becomes a pixel, and the innermost
 * draw walks the rows. window_rect and the tables must round in matching ways, or a partial update
 * would leave stale edges or touch neighbouring pixels.
 */
#include "display/window_pixels.h"

#include <array>
#include <cstring>

namespace platform::display {

namespace {

// The first of `shown` pixels whose source (pixel × screen / shown) is at or past `screen_at`.
int32_t first_shown_at(int32_t screen_at, int screen, int shown) {
    // Rounds up, the counterpart of the rounding down in sources(). With 4 columns shown on 6,
    // column 1 gives (6 + 3) / 4 = 2, and source[2] is 2 × 4 / 6 = 1. The 64-bit product keeps
    // large sizes from overflowing.
    return int32_t((int64_t(screen_at) * shown + screen - 1) / screen);
}

std::vector<int32_t> sources(int screen, int shown) {
    // A size of zero or less gives an empty table, so the loop never divides by zero.
    std::vector<int32_t> source(size_t(std::max(shown, 0)));
    for (size_t at = 0; at < source.size(); ++at) {
        source[at] = int32_t(int64_t(at) * screen / shown);
    }
    return source;
}

template <int Bytes>
void put(uint8_t* out, uint32_t pixel) {
    std::memcpy(out, &pixel, Bytes);  // little-endian: the low bytes are the pixel
}

// Writes the target's window pixels, each `encode` of the screen value it shows.
template <int Bytes, typename Encode>
void draw(const ScreenChanges& screen, const ScreenPlacement& placement, const gdi::Rect& target,
          const WindowPixels& window, Encode encode) {
    const size_t row_bytes = size_t(target.width()) * Bytes;
    // Shown one to one across, a row is the screen row's run of values (the common case).
    const bool one_to_one = placement.area().width == screen.width();
    for (int32_t y = target.top; y < target.bottom; ++y) {
        uint8_t* out = window.pixels + ptrdiff_t(y) * window.pitch + ptrdiff_t(target.left) * Bytes;
        const int32_t source_y = placement.source_row(y);
        // When enlarging, several window rows show one screen row, and repeats copy the finished
        // row above. The first target row can't, since this call hasn't written the row above it.
        if (y > target.top && placement.source_row(y - 1) == source_y) {
            std::memcpy(out, out - window.pitch, row_bytes);
            continue;
        }
        const uint32_t* values = screen.row(source_y).data();
        if (one_to_one) {
            const uint32_t* value = values + (target.left - placement.area().left);
            for (int32_t x = target.left; x < target.right; ++x, out += Bytes) {
                put<Bytes>(out, encode(*value++));
            }
        } else {
            for (int32_t x = target.left; x < target.right; ++x, out += Bytes) {
                put<Bytes>(out, encode(values[placement.source_column(x)]));
            }
        }
    }
}

template <int Bytes>
void draw(const ScreenChanges& screen, const ScreenPlacement& placement, const gdi::Rect& target,
          const WindowPixels& window) {
    const PixelEncoding& encoding = window.encoding;
    if (!screen.colors()) {
        draw<Bytes>(screen, placement, target, window,
                    [&](uint32_t value) { return encoding.encode(gdi::Rgb::of(value)); });
        return;
    }
    // Palette screens are encoded once per colour, not once per pixel; the mask below keeps a
    // value inside the 256 entries.
    std::array<uint32_t, 256> encoded{};
    for (size_t value = 0; value < encoded.size(); ++value) {
        encoded[value] = encoding.encode((*screen.colors())[value]);
    }
    draw<Bytes>(screen, placement, target, window,
                [&](uint32_t value) { return encoded[value & 0xFF]; });
}

}  // namespace

ScreenPlacement::ScreenPlacement(int screen_width, int screen_height, const ScreenArea& area)
    : screen_width_(screen_width),
      screen_height_(screen_height),
      area_(area),
      source_column_(sources(screen_width, area.width)),
      source_row_(sources(screen_height, area.height)) {}

gdi::Rect ScreenPlacement::window_rect(const gdi::Rect& screen_rect) const {
    // A default-made placement has a zero screen size, which would divide by zero below.
    if (screen_width_ <= 0 || screen_height_ <= 0) {
        return {};
    }
    // Right and bottom are rounded like left and top, so neighbouring rectangles meet without gap
    // or overlap.
    return {area_.left + first_shown_at(screen_rect.left, screen_width_, area_.width),
            area_.top + first_shown_at(screen_rect.top, screen_height_, area_.height),
            area_.left + first_shown_at(screen_rect.right, screen_width_, area_.width),
            area_.top + first_shown_at(screen_rect.bottom, screen_height_, area_.height)};
}

gdi::Rect draw_screen_part(const ScreenChanges& screen, const ScreenPlacement& placement,
                           const gdi::Rect& screen_rect, const WindowPixels& window) {
    // Nothing is clipped: screen_rect must lie within the screen and the area within the window.
    // When shrinking, the target can be empty: 4 columns on 2 show columns 0 and 2, so column 1
    // alone maps to 1 up to 1.
    const gdi::Rect target = placement.window_rect(screen_rect);
    if (target.empty()) {
        return {};
    }
    // The pixel size becomes a template argument here, so the inner loops copy a fixed number of
    // bytes. Sizes other than 2 and 3 are drawn as 4.
    switch (window.encoding.bytes) {
        case 2:
            draw<2>(screen, placement, target, window);
            break;
        case 3:
            draw<3>(screen, placement, target, window);
            break;
        default:
            draw<4>(screen, placement, target, window);
            break;
    }
    return target;
}

}  // namespace platform::display
