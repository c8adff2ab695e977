// The two fonts every session has: the bold system font and the lighter dialog font. Both are
// drawn from the same glyph pictures; their cells, spacing and weight differ. Metrics are fixed,
// so text extents (and the dialog units computed from them) are the same on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform::gdi {

struct FontMetrics {
    const char* face;
    int height;  // of a line's cell: ascent + descent
    int ascent;
    int descent;
    int internal_leading;  // blank rows above the capitals, inside the cell
    int external_leading;  // suggested blank rows between lines, outside the cell
    int average_width;     // advance of 'x'
    int max_width;
    int weight;
};

class BuiltinFont {
  public:
    struct Glyph {
        int advance = 0;
        std::array<uint32_t, 9> rows{};  // bit c set: ink in column c
    };

    struct Design {
        const char* face;
        int rows_above;  // blank rows of the cell above the glyph pictures
        int rows_below;
        int external_leading;
        bool bold;  // each ink pixel doubled to its right, one column wider
    };
    explicit BuiltinFont(const Design& design);

    const FontMetrics& metrics() const { return metrics_; }
    // The cell row where the glyph pictures start.
    int glyph_top() const { return design_.rows_above; }
    // Characters without a picture show an empty box.
    const Glyph& glyph(unsigned char code) const;
    int width_of(std::string_view text) const;

  private:
    Design design_;
    FontMetrics metrics_{};
    std::array<Glyph, 256> glyphs_;
};

const BuiltinFont& system_font();
const BuiltinFont& dialog_font();

}  // namespace platform::gdi
