/*
 * Paints one line of text by walking the pen over its characters, once for the backgrounds if
 * there is one and once for the ink with its underlines and strike-out. Both passes share one
 * walk, so they agree on where each cell starts.
 */
#include "gdi/text/text_painter.h"

namespace platform::gdi {

namespace {

// `cell` is the top-left corner of the character's cell at its pen position.
void paint_glyph(Painter& painter, const Glyph& glyph, Point cell, uint32_t ink) {
    for (size_t row = 0; row < glyph.rows.size(); ++row) {
        int32_t y = cell.y + glyph.top + int32_t(row);
        // Bit 0 is the leftmost column, and the loop stops once no set bits remain: 0b101 plots
        // columns 0 and 2.
        for (uint32_t bits = glyph.rows[row], column = 0; bits; bits >>= 1, ++column) {
            if (bits & 1) {
                painter.plot(cell.x + glyph.left + int32_t(column), y, ink, rop2_copy);
            }
        }
    }
}

// Through the middle of the small letters.
int32_t strike_row_of(const BitmapFont& font) {
    const Glyph& x = font.glyph('x');
    // An x of 5 rows with top 4 gives row 4 + 2 = 6; without a picture, half the ascent serves.
    return x.rows.empty() ? font.metrics().ascent / 2 : x.top + int32_t(x.rows.size()) / 2;
}

}  // namespace

void paint_text(Painter& painter, const BitmapFont& font, Point origin, std::string_view text,
                const TextStyle& style, std::span<const int16_t> advances) {
    const FontMetrics& metrics = font.metrics();
    // Leaves one row free below the baseline: with origin.y 0 and ascent 9, the characters stand
    // on row 8 and the line is on row 10.
    const int32_t underline_row = origin.y + metrics.ascent + 1;
    const int32_t strike_row = origin.y + strike_row_of(font);
    auto each_cell = [&](auto&& visit) {
        int32_t x = origin.x;
        for (size_t i = 0; i < text.size(); ++i) {
            // Where char is signed, codes from 128 up would be negative without the cast.
            const Glyph& glyph = font.glyph(static_cast<unsigned char>(text[i]));
            visit(i, glyph, x, x + glyph.advance);
            // Characters past the end of advances fall back to the font's own width.
            x += i < advances.size() ? advances[i] : glyph.advance;
        }
    };
    // Every cell's background goes first, so a character that reaches into the next cell keeps
    // its ink.
    if (style.background) {
        each_cell([&](size_t, const Glyph&, int32_t left, int32_t right) {
            for (int32_t y = origin.y; y < origin.y + metrics.height; ++y) {
                painter.fill_span(y, left, right, *style.background, rop2_copy);
            }
        });
    }
    each_cell([&](size_t i, const Glyph& glyph, int32_t left, int32_t right) {
        paint_glyph(painter, glyph, {left, origin.y}, style.ink);
        // An empty underlined_char equals no index, so it underlines nothing.
        if (style.underline || style.underlined_char == i) {
            painter.fill_span(underline_row, left, right, style.ink, rop2_copy);
        }
        if (style.strike_out) {
            painter.fill_span(strike_row, left, right, style.ink, rop2_copy);
        }
    });
}

}  // namespace platform::gdi
