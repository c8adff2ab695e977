// Draws one line of text in a bitmap font through a painter: ink in the text colour, and with
// a background the whole cell of every character first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "gdi/core/geometry.h"
#include "gdi/raster/painter.h"
#include "gdi/text/bitmap_font.h"

namespace platform::gdi {

struct TextStyle {
    uint32_t ink = 0;
    std::optional<uint32_t> background;
    bool underline = false;
    bool strike_out = false;
    // One character's index whose cell gets an underline (a mnemonic), or none.
    std::optional<size_t> underlined_char;
};

// The first cell's top-left corner at `origin` (surface coordinates). `advances`, when not
// empty, holds each character's distance to the next instead of the font's widths.
void paint_text(Painter& painter, const BitmapFont& font, Point origin, std::string_view text,
                const TextStyle& style, std::span<const int16_t> advances = {});

}  // namespace platform::gdi
