/*
 * Turns DIB pixels into device values in stages. The colour table is first mapped to the target
 * format, then the decoder spreads it over every index a pixel of up to 8 bits can hold, so such a
 * row needs one plain look-up per pixel. Whole pictures are decoded by walking picture rows and
 * asking the layout for the stored row behind each.
 */
#include "gdi/dib/dib_colors.h"

#include "gdi/palette/device_colors.h"

namespace platform::gdi {

DibColors::DibColors(const DibLayout& layout, PixelFormat target, const LogicalPalette& palette,
                     const HardwarePalette& hardware)
    : target_(target), hardware_(hardware) {
    for (Rgb color : layout.colors) {
        table_.push_back(nearest_value(target, color, hardware));
    }
    for (uint16_t entry : layout.palette_refs) {
        table_.push_back(resolve_color(PALETTEINDEX(entry), target, palette, hardware));
    }
}

uint32_t DibColors::operator()(uint32_t index) const {
    // An empty table means the pixel carries its own colour, as 0xBBGGRR, rather than an index.
    if (table_.empty()) {
        return nearest_value(target_, Rgb::of(index), hardware_);
    }
    return index < table_.size() ? table_[index] : table_[0];
}

// Both arguments are kept by reference, so they must outlive the decoder.
DibRowDecoder::DibRowDecoder(const DibLayout& layout, const DibColors& colors)
    : layout_(layout), colors_(colors) {
    if (layout.bits_per_pixel <= 8) {
        // Sized for all possible indices, not just the table's entries: at 8 bits with a 16-colour
        // table, indices 16 to 255 get entry 0's value, so decode() needs no range check.
        index_values_.resize(size_t(1) << layout.bits_per_pixel);
        for (size_t index = 0; index < index_values_.size(); ++index) {
            index_values_[index] = colors(uint32_t(index));
        }
    }
}

void DibRowDecoder::decode(size_t memory_row, std::span<uint32_t> out) const {
    const uint8_t* in = layout_.pixels + memory_row * layout_.stride;
    const uint32_t* values = index_values_.data();
    switch (layout_.bits_per_pixel) {
        case 1:
            for (size_t x = 0; x < out.size(); ++x) {
                out[x] = values[(in[x / 8] >> (7 - x % 8)) & 1];
            }
            break;
        case 4:
            for (size_t x = 0; x < out.size(); ++x) {
                out[x] = values[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
            }
            break;
        case 8:
            for (size_t x = 0; x < out.size(); ++x) {
                out[x] = values[in[x]];
            }
            break;
        default:
            for (size_t x = 0; x < out.size(); ++x) {
                out[x] = colors_(layout_.index_at(memory_row, int32_t(x)));
            }
            break;
    }
}

DecodedDib decode_dib(const DibLayout& layout, const DibColors& colors, PixelFormat target,
                      const std::vector<bool>* rows) {
    DecodedDib decoded{Surface(layout.width, layout.height, target), {}};
    auto readable = int32_t(layout.readable_rows);
    // Missing rows are the last in memory, so a bottom-up picture loses its top: height 10 with 4
    // readable rows leaves picture rows 6 to 9, stored as rows 3 to 0.
    decoded.readable = layout.top_down
                           ? Rect{0, 0, layout.width, readable}
                           : Rect{0, layout.height - readable, layout.width, layout.height};
    DibRowDecoder decoder(layout, colors);
    for (int32_t y = decoded.readable.top; y < decoded.readable.bottom; ++y) {
        if (!rows || (*rows)[size_t(y)]) {
            decoder.decode(layout.memory_row_of(y),
                           decoded.surface.row(y).first(size_t(layout.width)));
        }
    }
    return decoded;
}

}  // namespace platform::gdi
