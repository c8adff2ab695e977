// Colour references to device pixel values and back, for each pixel format.
#pragma once

#include <cstdint>

#include "gdi/core/pixel_format.h"
#include "gdi/core/rgb.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/palette/logical_palette.h"
#include "win16/gdi_types.h"

namespace platform::gdi {

// The value the format holds for the colour nearest to `wanted`. On the 256-colour format plain
// colours map to the 20 static colours only; other entries belong to realised palettes.
uint32_t nearest_value(PixelFormat format, Rgb wanted, const HardwarePalette& hardware);

// The colour a pixel value shows.
Rgb color_of(PixelFormat format, uint32_t value, const HardwarePalette& hardware);

// Resolves a colour reference through the selected palette at drawing time. PALETTEINDEX beyond
// the palette's size means entry 0.
uint32_t resolve_color(COLORREF color, PixelFormat format, const LogicalPalette& selected,
                       const HardwarePalette& hardware);

}  // namespace platform::gdi
