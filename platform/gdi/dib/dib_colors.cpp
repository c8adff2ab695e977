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
    if (table_.empty()) {
        return nearest_value(target_, Rgb::of(index), hardware_);
    }
    return index < table_.size() ? table_[index] : table_[0];
}

namespace {

// A row of a table format: each index's device value is looked up once for the whole picture,
// and the pixels are read straight from their bytes (pictures stretched every frame, such as a
// screen saver's, are decoded whole each time).
void decode_indexed_row(const uint8_t* bytes, int bits_per_pixel,
                        const std::vector<uint32_t>& values, std::span<uint32_t> row) {
    for (size_t x = 0; x < row.size(); ++x) {
        uint32_t index;
        if (bits_per_pixel == 1) {
            index = (bytes[x >> 3] >> (7 - (x & 7))) & 1;
        } else if (bits_per_pixel == 4) {
            index = (bytes[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        } else {
            index = bytes[x];
        }
        row[x] = values[index];
    }
}

}  // namespace

DecodedDib decode_dib(const DibLayout& layout, const DibColors& colors, PixelFormat target) {
    DecodedDib decoded{Surface(layout.width, layout.height, target), {}};
    auto readable = int32_t(layout.readable_rows);
    decoded.readable = layout.top_down
                           ? Rect{0, 0, layout.width, readable}
                           : Rect{0, layout.height - readable, layout.width, layout.height};
    const bool indexed = layout.bits_per_pixel <= 8;
    std::vector<uint32_t> values;
    if (indexed) {
        values.resize(size_t(1) << layout.bits_per_pixel);
        for (uint32_t index = 0; index < values.size(); ++index) {
            values[index] = colors(index);
        }
    }
    for (int32_t y = decoded.readable.top; y < decoded.readable.bottom; ++y) {
        size_t memory_row = layout.memory_row_of(y);
        auto row = decoded.surface.row(y);
        if (indexed) {
            decode_indexed_row(layout.pixels + memory_row * layout.stride, layout.bits_per_pixel,
                               values, row);
            continue;
        }
        for (int32_t x = 0; x < layout.width; ++x) {
            row[size_t(x)] = colors(layout.index_at(memory_row, x));
        }
    }
    return decoded;
}

}  // namespace platform::gdi
