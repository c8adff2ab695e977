#include "display/frame.h"

#include <array>

#include "gdi/palette/device_colors.h"

namespace platform::display {

Frame capture(const gdi::Surface& surface, const gdi::HardwarePalette& hardware) {
    Frame frame{surface.width(), surface.height(), {}};
    frame.pixels.resize(size_t(surface.width()) * size_t(surface.height()));
    capture_rows(surface, hardware, 0, surface.height(), frame);
    return frame;
}

// Pixel values of the palette formats are below 256: their colours come from one table.
void capture_rows(const gdi::Surface& surface, const gdi::HardwarePalette& hardware, int32_t first,
                  int32_t count, Frame& frame) {
    const bool true_color = surface.format() == gdi::PixelFormat::TrueColor;
    std::array<gdi::Rgb, 256> colors{};
    if (!true_color) {
        for (uint32_t value = 0; value < colors.size(); ++value) {
            colors[value] = gdi::color_of(surface.format(), value, hardware);
        }
    }
    for (int32_t y = first; y < first + count; ++y) {
        auto out = frame.pixels.begin() + std::ptrdiff_t(y) * frame.width;
        for (uint32_t value : surface.row(y)) {
            *out++ = true_color ? gdi::Rgb::of(value) : colors[value & 0xFF];
        }
    }
}

}  // namespace platform::display
