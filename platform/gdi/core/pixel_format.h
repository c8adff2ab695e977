// How a surface stores a pixel: an index into a palette of 2, 16 or 256 colours, or RGB itself.
#pragma once

#include <cstdint>

namespace platform::gdi {

enum class PixelFormat : uint8_t { Mono, Color16, Color256, TrueColor };

constexpr int bits_per_pixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::Mono:
            return 1;
        case PixelFormat::Color16:
            return 4;
        case PixelFormat::Color256:
            return 8;
        case PixelFormat::TrueColor:
            return 24;
    }
    return 1;
}

// All bits a pixel value of the format may have set; raster operations work within it.
constexpr uint32_t value_mask(PixelFormat format) {
    return bits_per_pixel(format) == 24 ? 0xFFFFFFu : (1u << bits_per_pixel(format)) - 1;
}

}  // namespace platform::gdi
