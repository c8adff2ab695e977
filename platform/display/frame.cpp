/*
 * Turns a surface's pixel values into the colours they show under the current hardware palette.
 * capture() sizes a new frame and has capture_rows() fill all of it; capture_rows() alone
 * refreshes some rows of a frame that exists already.
 */
#include "display/frame.h"

#include "gdi/palette/device_colors.h"

namespace platform::display {

Frame capture(const gdi::Surface& surface, const gdi::HardwarePalette& hardware) {
    Frame frame{surface.width(), surface.height(), {}};
    frame.pixels.resize(size_t(surface.width()) * size_t(surface.height()));
    capture_rows(surface, hardware, 0, surface.height(), frame);
    return frame;
}

std::array<gdi::Rgb, 256> value_colors(gdi::PixelFormat format,
                                       const gdi::HardwarePalette& hardware) {
    std::array<gdi::Rgb, 256> colors{};
    for (uint32_t value = 0; value < colors.size(); ++value) {
        colors[value] = gdi::color_of(format, value, hardware);
    }
    return colors;
}

// Nothing here is checked or resized: the rows must lie within the surface, and the frame must
// already hold width x height pixels of the surface's size.
void capture_rows(const gdi::Surface& surface, const gdi::HardwarePalette& hardware, int32_t first,
                  int32_t count, Frame& frame) {
    const bool true_color = surface.format() == gdi::PixelFormat::TrueColor;
    const std::array<gdi::Rgb, 256> colors = value_colors(surface.format(), hardware);
    for (int32_t y = first; y < first + count; ++y) {
        auto out = frame.pixels.begin() + std::ptrdiff_t(y) * frame.width;
        for (uint32_t value : surface.row(y)) {
            *out++ = true_color ? gdi::Rgb::of(value) : colors[value & 0xFF];
        }
    }
}

}  // namespace platform::display
