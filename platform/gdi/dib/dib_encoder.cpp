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

void DibEncoder::encode_row(int32_t y, std::span<uint8_t> out) const {
    std::fill(out.begin(), out.end(), uint8_t(0));
    auto row = surface_.row(y);
    for (int32_t x = 0; x < surface_.width(); ++x) {
        uint32_t value = row[size_t(x)];
        switch (bits_) {
            case 1:
                out[size_t(x / 8)] |= uint8_t(index_of(value) << (7 - x % 8));
                break;
            case 4:
                out[size_t(x / 2)] |= uint8_t(index_of(value) << (x % 2 ? 0 : 4));
                break;
            case 8:
                out[size_t(x)] = uint8_t(index_of(value));
                break;
            default: {
                Rgb color = color_of(surface_.format(), value, hardware_);
                uint8_t* p = &out[size_t(3 * x)];
                p[0] = color.blue;
                p[1] = color.green;
                p[2] = color.red;
            }
        }
    }
}

}  // namespace platform::gdi
