// A frame as shown: the colours of a surface's pixels at the moment it was captured.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gdi/core/rgb.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/surface/surface.h"

namespace platform::display {

struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<gdi::Rgb> pixels;  // rows top first

    gdi::Rgb at(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// Maps every pixel value through the hardware palette as it is now.
Frame capture(const gdi::Surface& surface, const gdi::HardwarePalette& hardware);

// The colour of every pixel value of a palette format (whose values are below 256).
std::array<gdi::Rgb, 256> value_colors(gdi::PixelFormat format,
                                       const gdi::HardwarePalette& hardware);

// Maps the rows first .. first + count - 1 into a frame of the surface's size.
void capture_rows(const gdi::Surface& surface, const gdi::HardwarePalette& hardware, int32_t first,
                  int32_t count, Frame& frame);

}  // namespace platform::display
