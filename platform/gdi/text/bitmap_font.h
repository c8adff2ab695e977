// A bitmap font as the session draws it: one picture per character code, placed in a cell of
// the font's height, and the metrics that text extents and dialog units are computed from.
// The pictures come from a font file (see font_file.h); codes the file lacks show an empty box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

struct FontMetrics {
    std::string face;
    int height = 0;  // of a line's cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;  // rows of the cell above the characters' nominal size
    int external_leading = 0;  // suggested blank rows between lines, outside the cell
    int average_width = 0;     // advance of 'x'
    int max_width = 0;
    int weight = 400;
    bool fixed_pitch = false;
};

struct Glyph {
    int advance = 0;
    int left = 0;  // of the picture, from the pen position
    int top = 0;   // of the picture, from the top of the cell
    int width = 0;
    std::vector<uint32_t> rows;  // top to bottom; bit c set: ink in column left + c
    bool operator==(const Glyph&) const = default;
};

class BitmapFont {
  public:
    using GlyphTable = std::array<Glyph, 256>;
    BitmapFont(FontMetrics metrics, GlyphTable glyphs)
        : metrics_(std::move(metrics)), glyphs_(std::move(glyphs)) {}

    const FontMetrics& metrics() const { return metrics_; }
    const Glyph& glyph(unsigned char code) const { return glyphs_[code]; }
    int width_of(std::string_view text) const;

  private:
    FontMetrics metrics_;
    GlyphTable glyphs_;
};

}  // namespace platform::gdi
