/*
 * Turns colour references into pixel values and pixel values back into colours. Drawing enters
 * through resolve_color, which sends palette references to entry_value and plain colours straight
 * to nearest_value. Only the 256-colour format depends on the hardware palette; the others use
 * fixed tables or the colour itself.
 */
#include "gdi/palette/device_colors.h"

#include "gdi/palette/standard_colors.h"

namespace platform::gdi {

uint32_t nearest_value(PixelFormat format, Rgb wanted, const HardwarePalette& hardware) {
    switch (format) {
        case PixelFormat::Mono:
            return uint32_t(nearest_of(mono_colors, wanted));
        case PixelFormat::Color16:
            return uint32_t(nearest_of(sixteen_colors, wanted));
        case PixelFormat::Color256:
            return hardware.nearest_static(wanted);
        case PixelFormat::TrueColor:
            return wanted.colorref();
    }
    return 0;
}

Rgb color_of(PixelFormat format, uint32_t value, const HardwarePalette& hardware) {
    switch (format) {
        case PixelFormat::Mono:
            // The masks keep an oversized value inside its table: 17 on the 16-colour format reads
            // entry 1.
            return mono_colors[value & 1];
        case PixelFormat::Color16:
            return sixteen_colors[value & 15];
        case PixelFormat::Color256:
            return hardware.color(value);
        case PixelFormat::TrueColor:
            return Rgb::of(value);
    }
    return {};
}

namespace {

uint32_t entry_value(size_t entry, PixelFormat format, const LogicalPalette& selected,
                     const HardwarePalette& hardware) {
    if (entry >= selected.size()) {
        entry = 0;
    }
    // A hardware slot means something only on the 256-colour format. Entry 12 of the default
    // palette gives 248 there, but 8 on the 16-colour format, by colour. An unrealised entry also
    // falls back to its colour.
    int slot = selected.hardware_index(entry);
    if (format == PixelFormat::Color256 && slot != LogicalPalette::unmapped) {
        return uint32_t(slot);
    }
    return nearest_value(format, selected.color(entry), hardware);
}

}  // namespace

uint32_t resolve_color(COLORREF color, PixelFormat format, const LogicalPalette& selected,
                       const HardwarePalette& hardware) {
    Rgb plain = Rgb::of(color);
    switch (kind_of(color)) {
        case ColorRefKind::PaletteIndex:
            return entry_value(color & 0xFFFF, format, selected, hardware);
        case ColorRefKind::PaletteRgb:
            if (format == PixelFormat::Color256) {
                // The match is made among the selected palette's entries, so a realised colour can
                // be reached that nearest_static would never offer.
                return entry_value(selected.nearest(plain), format, selected, hardware);
            }
            return nearest_value(format, plain, hardware);
        case ColorRefKind::Rgb:
            return nearest_value(format, plain, hardware);
    }
    return 0;
}

}  // namespace platform::gdi
