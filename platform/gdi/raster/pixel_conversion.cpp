/*
 * Settles the kind of conversion once from the two formats, so that converting a value only has to
 * switch on it.
 */
#include "gdi/raster/pixel_conversion.h"

#include "gdi/palette/device_colors.h"

namespace platform::gdi {

PixelConversion::PixelConversion(PixelFormat from, PixelFormat to, const ConversionColors& colors,
                                 const HardwarePalette& hardware)
    : from_(from), to_(to), colors_(colors), hardware_(hardware) {
    // Equal formats are tested first, so monochrome to monochrome passes values through and
    // ignores the colours.
    if (from == to) {
        kind_ = Kind::Same;
    } else if (from == PixelFormat::Mono) {
        kind_ = Kind::MonoToColor;
    } else if (to == PixelFormat::Mono) {
        kind_ = Kind::ColorToMono;
    } else {
        kind_ = Kind::Recolor;
    }
}

uint32_t PixelConversion::operator()(uint32_t value) const {
    switch (kind_) {
        case Kind::Same:
            return value;
        case Kind::MonoToColor:
            return value ? colors_.dest_background : colors_.dest_text;
        case Kind::ColorToMono:
            // Raw values are compared exactly: a colour merely close to the background becomes 0.
            return value == colors_.source_background ? 1 : 0;
        case Kind::Recolor:
            return nearest_value(to_, color_of(from_, value, hardware_), hardware_);
    }
    return value;
}

}  // namespace platform::gdi
