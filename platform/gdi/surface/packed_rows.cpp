/*
 * Turns packed bitmap bits into the 32-bit pixel values of a Surface: unpack_rows steps through
 * the bits by the padded row length, and unpack_pixel picks out one pixel according to the format.
 */
#include "gdi/surface/packed_rows.h"

#include "win16/gdi_types.h"

namespace platform::gdi {

size_t packed_row_bytes(int32_t width, PixelFormat format) {
    size_t bits = size_t(width) * size_t(bits_per_pixel(format));
    // Rounds up to whole 16-bit words: 3 pixels of 24 bits are 72 bits, hence 5 words or 10 bytes.
    return (bits + 15) / 16 * 2;
}

namespace {

uint32_t unpack_pixel(const uint8_t* row, int32_t x, PixelFormat format) {
    switch (format) {
        case PixelFormat::Mono:
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case PixelFormat::Color16:
            return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        case PixelFormat::Color256:
            return row[x];
        case PixelFormat::TrueColor: {
            const uint8_t* p = row + 3 * x;
            // RGB puts red in the low byte, which gives the surface's 0xBBGGRR.
            return RGB(p[2], p[1], p[0]);
        }
    }
    return 0;
}

}  // namespace

void unpack_rows(Surface& surface, std::span<const uint8_t> bits) {
    size_t stride = packed_row_bytes(surface.width(), surface.format());
    for (int32_t y = 0; y < surface.height(); ++y) {
        const uint8_t* row = bits.data() + size_t(y) * stride;
        for (int32_t x = 0; x < surface.width(); ++x) {
            surface.set(x, y, unpack_pixel(row, x, surface.format()));
        }
    }
}

}  // namespace platform::gdi
