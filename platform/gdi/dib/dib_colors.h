// The device value each DIB pixel becomes in a target format: table colours map to the nearest
// device colour (never to the context's text and background colours), DIB_PAL_COLORS entries
// through the context's palette, 24-bit pixels straight from their colour. An index beyond the
// table means entry 0.
#pragma once

#include <span>
#include <vector>

#include "gdi/core/pixel_format.h"
#include "gdi/dib/dib_layout.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/palette/logical_palette.h"
#include "gdi/surface/surface.h"

namespace platform::gdi {

class DibColors {
  public:
    DibColors(const DibLayout& layout, PixelFormat target, const LogicalPalette& palette,
              const HardwarePalette& hardware);
    uint32_t operator()(uint32_t index) const;

  private:
    PixelFormat target_;
    const HardwarePalette& hardware_;
    std::vector<uint32_t> table_;
};

// Turns DIB rows into device values; a DIB of at most 8 bits per pixel takes one look-up per
// pixel in the values of all the indices its pixels can hold.
class DibRowDecoder {
  public:
    DibRowDecoder(const DibLayout& layout, const DibColors& colors);
    // The first out.size() pixels (at most the DIB's width) of the row at that place in memory.
    void decode(size_t memory_row, std::span<uint32_t> out) const;

  private:
    const DibLayout& layout_;
    const DibColors& colors_;
    std::vector<uint32_t> index_values_;
};

// The whole picture, top row first, in the target format; rows the caller's block does not hold
// stay 0 and are left out of `readable`.
struct DecodedDib {
    Surface surface;
    Rect readable;
};
// With `rows`, only the picture's rows (top row 0) it marks are decoded; the others stay 0.
DecodedDib decode_dib(const DibLayout& layout, const DibColors& colors, PixelFormat target,
                      const std::vector<bool>* rows = nullptr);

}  // namespace platform::gdi
