// Where a DIB's rows and colours are, read from its header: either header format, the colour
// table, row padding to 4 bytes, orientation, and how many rows the caller's block really holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/core/rgb.h"
#include "win16/gdi_dib.h"

namespace platform::gdi {

struct DibLayout {
    int32_t width = 0;
    int32_t height = 0;  // rows, always positive
    bool top_down = false;
    int bits_per_pixel = 0;
    size_t stride = 0;
    const uint8_t* pixels = nullptr;
    size_t readable_rows = 0;  // rows wholly inside the caller's block, first in memory first
    std::vector<Rgb> colors;   // DIB_RGB_COLORS
    std::vector<uint16_t> palette_refs;  // DIB_PAL_COLORS
    // A run-length encoded DIB's rows, expanded; `pixels` points into them.
    std::shared_ptr<const std::vector<uint8_t>> expanded;

    // The pixel's colour-table index (its 0xBBGGRR colour for 24 bits). `memory_row` counts rows
    // in the order they are stored.
    uint32_t index_at(size_t memory_row, int32_t x) const;
    // The stored row that holds picture row y (0 = top).
    size_t memory_row_of(int32_t y) const { return size_t(top_down ? y : height - 1 - y); }
};

size_t dib_stride(int32_t width, int bits_per_pixel);

// Nothing for a header this layer does not read (unknown size, compression, bit count, or an
// empty or oversized picture). Run-length encoded DIBs (BI_RLE8 at 8 bits, BI_RLE4 at 4 bits,
// bottom-up, their code size in biSizeImage) are expanded.
std::optional<DibLayout> read_dib_layout(const BITMAPINFO& info, const void* bits, UINT color_use);

}  // namespace platform::gdi
