// Run-length encoded DIBs (BI_RLE8, BI_RLE4): the runs expanded into plain rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

// Uncompressed rows, bottom row first and padded as a DIB's rows are, from the codes in
// `data`: runs of one index (RLE4: of two alternating ones), absolute stretches, end of line,
// moves and end of picture. Pixels the codes skip or never reach stay index 0; pixels beyond the
// picture's edges are dropped, and so are the codes after the end of the data.
std::vector<uint8_t> expand_rle(const uint8_t* data, size_t size, int32_t width, int32_t height,
                                int bits_per_pixel);

}  // namespace platform::gdi
