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

DecodedDib decode_dib(const DibLayout& layout, const DibColors& colors, PixelFormat target) {
    DecodedDib decoded{Surface(layout.width, layout.height, target), {}};
    auto readable = int32_t(layout.readable_rows);
    decoded.readable = layout.top_down
                           ? Rect{0, 0, layout.width, readable}
                           : Rect{0, layout.height - readable, layout.width, layout.height};
    for (int32_t y = decoded.readable.top; y < decoded.readable.bottom; ++y) {
        size_t memory_row = layout.memory_row_of(y);
        auto row = decoded.surface.row(y);
        for (int32_t x = 0; x < layout.width; ++x) {
            row[size_t(x)] = colors(layout.index_at(memory_row, x));
        }
    }
    return decoded;
}

}  // namespace platform::gdi
