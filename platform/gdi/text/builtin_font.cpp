/*
 * Builds the two fonts from one shared set of glyph pictures. The constructor first gives every
 * code the missing-character box, then replaces it wherever a picture exists, and only then
 * derives the metrics, which need the finished glyphs. Each font is a static built on first use
 * and returned by reference.
 */
#include "gdi/text/builtin_font.h"

#include <algorithm>

#include "gdi/text/glyph_art.h"

namespace platform::gdi {

namespace {

BuiltinFont::Glyph draw_glyph(const GlyphArt& art, bool bold) {
    BuiltinFont::Glyph glyph;
    int row = 0;
    int column = 0;
    int width = 0;
    // A space ends a row, '#' sets a bit, and another character only widens the row. A picture may
    // have at most 9 rows, the size of the array.
    for (const char* c = art.rows; *c; ++c) {
        if (*c == ' ') {
            ++row;
            column = 0;
            continue;
        }
        if (*c == '#') {
            glyph.rows[size_t(row)] |= 1u << column;
        }
        width = std::max(width, ++column);
    }
    if (bold) {
        for (uint32_t& bits : glyph.rows) {
            // Ink in column 2 spreads to column 3, so a picture 3 wide becomes 4 wide and advances
            // 5.
            bits |= bits << 1;
        }
        ++width;
    }
    glyph.advance = width + 1;
    return glyph;
}

}  // namespace

BuiltinFont::BuiltinFont(const Design& design) : design_(design) {
    glyphs_.fill(draw_glyph(missing_glyph_art(), design.bold));
    for (const GlyphArt& art : glyph_art()) {
        glyphs_[static_cast<unsigned char>(art.code)] = draw_glyph(art, design.bold);
    }
    int height = design.rows_above + glyph_art_rows + design.rows_below;
    int ascent = design.rows_above + glyph_art_baseline;
    int widest = 0;
    for (const Glyph& glyph : glyphs_) {
        widest = std::max(widest, glyph.advance);
    }
    metrics_ = {design.face,
                height,
                ascent,
                height - ascent,
                design.rows_above,
                design.external_leading,
                glyph('x').advance,
                widest,
                design.bold ? 700 : 400};
}

const BuiltinFont::Glyph& BuiltinFont::glyph(unsigned char code) const {
    return glyphs_[code];
}

int BuiltinFont::width_of(std::string_view text) const {
    int width = 0;
    for (char c : text) {
        width += glyph(static_cast<unsigned char>(c)).advance;
    }
    return width;
}

const BuiltinFont& system_font() {
    static const BuiltinFont font({"System", 3, 2, 2, true});
    return font;
}

const BuiltinFont& dialog_font() {
    static const BuiltinFont font({"Helv", 2, 1, 0, false});
    return font;
}

}  // namespace platform::gdi
