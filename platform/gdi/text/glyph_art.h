// The drawn shapes of the built-in fonts: one picture per printable character, 9 rows of
// equal width ('#' ink, '.' blank), separated by spaces. Rows 0–6 stand on the baseline (row 6
// is the bottom of a capital), rows 7–8 hold descenders.
#pragma once

#include <span>

namespace platform::gdi {

struct GlyphArt {
    char code;
    const char* rows;
};

inline constexpr int glyph_art_rows = 9;
inline constexpr int glyph_art_baseline = 7;  // rows above the baseline

// Every character from ' ' to '~', then the box drawn for characters without a picture.
std::span<const GlyphArt> glyph_art();
const GlyphArt& missing_glyph_art();

}  // namespace platform::gdi
