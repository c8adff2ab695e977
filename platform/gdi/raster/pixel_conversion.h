// How a source pixel value becomes a destination value in a block transfer between formats.
// Monochrome to colour: 0 becomes the destination's text colour and 1 its background colour.
// Colour to monochrome: the source context's background colour becomes 1 (white), all else 0.
// Between colour formats: the nearest colour of the destination format.
#pragma once

#include <cstdint>

#include "gdi/core/pixel_format.h"
#include "gdi/palette/hardware_palette.h"

namespace platform::gdi {

struct ConversionColors {
    uint32_t dest_text = 0;  // destination text colour, as a destination value
    uint32_t dest_background = 0;
    uint32_t source_background = 0;  // source background colour, as a source value
};

class PixelConversion {
  public:
    PixelConversion(PixelFormat from, PixelFormat to, const ConversionColors& colors,
                    const HardwarePalette& hardware);

    bool identity() const { return kind_ == Kind::Same; }
    uint32_t operator()(uint32_t value) const;

  private:
    enum class Kind : uint8_t { Same, MonoToColor, ColorToMono, Recolor };
    Kind kind_;
    PixelFormat from_;
    PixelFormat to_;
    ConversionColors colors_;
    const HardwarePalette& hardware_;
};

}  // namespace platform::gdi
