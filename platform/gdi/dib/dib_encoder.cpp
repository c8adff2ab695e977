/*
 * Encodes surface rows as DIB rows against a colour table fixed when the encoder is built. For
 * surfaces that are not true colour, the nearest entry for each possible pixel value is worked out
 * beforehand; true-colour pixels are matched one by one while encoding. At 24 bits there is no
 * table and colours are written directly.
 */
#include "gdi/dib/dib_encoder.h"

#include <algorithm>

#include "gdi/palette/device_colors.h"
#include "gdi/palette/standard_colors.h"

namespace platform::gdi {

std::vector<Rgb> dib_table(int bits_per_pixel, const HardwarePalette& hardware) {
    switch (bits_per_pixel) {
        case 1:
            return {mono_colors.begin(), mono_colors.end()};
        case 4:
            return {sixteen_colors.begin(), sixteen_colors.end()};
        case 8: {
            std::vector<Rgb> table;
            for (int i = 0; i < HardwarePalette::size; ++i) {
                table.push_back(hardware.color(uint32_t(i)));
            }
            return table;
        }
        default:
            return {};
    }
}

// The surface and the palette are held by reference and must outlive the encoder; the 8-bit table
// is a copy, so later palette changes do not reach it.
DibEncoder::DibEncoder(const Surface& surface, int bits_per_pixel, const HardwarePalette& hardware)
    : surface_(surface),
      bits_(bits_per_pixel),
      hardware_(hardware),
      table_(dib_table(bits_per_pixel, hardware)) {
    if (!table_.empty() && surface.format() != PixelFormat::TrueColor) {
        for (uint32_t value = 0; value <= value_mask(surface.format()); ++value) {
            index_of_value_.push_back(
                uint32_t(nearest_of(table_, color_of(surface.format(), value, hardware))));
        }
    }
}

uint32_t DibEncoder::index_of(uint32_t value) const {
    if (!index_of_value_.empty()) {
        return index_of_value_[value];
    }
    return uint32_t(nearest_of(table_, color_of(surface_.format(), value, hardware_)));
}

namespace {

// Packs the indices of a row's pixels into a DIB row of 1, 4 or 8 bits per pixel, with the
// packing chosen once for the row.
template <typename IndexAt>
void pack_indices(int bits, size_t width, std::span<uint8_t> out, IndexAt index_at) {
    // Pixels below 8 bits are ORed in, leftmost in the highest bits, so `out` must start zeroed:
    // at 1 bit, pixel 10 goes to bit 5 of byte 1; at 4 bits, pixel 3 goes to the low half of byte
    // 1.
    switch (bits) {
        case 1:
            for (size_t x = 0; x < width; ++x) {
                out[x / 8] |= uint8_t(index_at(x) << (7 - x % 8));
            }
            break;
        case 4:
            for (size_t x = 0; x < width; ++x) {
                out[x / 2] |= uint8_t(index_at(x) << (x % 2 ? 0 : 4));
            }
            break;
        default:
            for (size_t x = 0; x < width; ++x) {
                out[x] = uint8_t(index_at(x));
            }
            break;
    }
}

}  // namespace

void DibEncoder::encode_row(int32_t y, std::span<uint8_t> out) const {
    // Clears the bytes the packing ORs into, and leaves the row's padding 0.
    std::fill(out.begin(), out.end(), uint8_t(0));
    auto row = surface_.row(y);
    if (bits_ <= 8 && !index_of_value_.empty()) {
        const uint32_t* index_of_value = index_of_value_.data();
        pack_indices(bits_, row.size(), out, [&](size_t x) { return index_of_value[row[x]]; });
    } else if (bits_ <= 8) {
        pack_indices(bits_, row.size(), out, [&](size_t x) { return index_of(row[x]); });
    } else {
        for (size_t x = 0; x < row.size(); ++x) {
            Rgb color = color_of(surface_.format(), row[x], hardware_);
            uint8_t* p = &out[3 * x];
            // A 24-bit DIB stores blue first.
            p[0] = color.blue;
            p[1] = color.green;
            p[2] = color.red;
        }
    }
}

}  // namespace platform::gdi
