// Block transfers with any ternary raster operation. The source block is read whole before any
// destination pixel is written, so overlapping copies within one surface come out as if the
// source were copied first. Destination pixels whose source pixel lies outside what the source
// context may read (its bitmap, the screen, later its window) are left unchanged. Stretching
// picks, for destination offset d along an axis, source offset floor(d · source size /
// destination size) (from the far end when mirrored), so an exact 2:1 shrink keeps the even rows
// and columns.
#pragma once

#include <cstdint>

#include "gdi/core/geometry.h"
#include "gdi/raster/painter.h"
#include "gdi/raster/pixel_conversion.h"

namespace platform::gdi {

// A position and a signed size along both axes; a negative size extends left or up from the
// position and mirrors against a positive size on the other side.
struct SignedBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct BlockSource {
    const Surface& surface;
    Rect readable;  // the part of the surface the source context may read
    SignedBox box;
    const PixelConversion& conversion;
};

// `source` is null for operations that do not read a source; `pattern` is the brush value.
void transfer_block(Painter& dest, const SignedBox& box, const BlockSource* source,
                    uint32_t pattern, uint8_t rop);

}  // namespace platform::gdi
