#include "gdi/text/text_painter.h"

namespace platform::gdi {

namespace {

void paint_glyph(Painter& painter, const BuiltinFont::Glyph& glyph, Point at, uint32_t ink) {
    for (size_t row = 0; row < glyph.rows.size(); ++row) {
        int32_t y = at.y + int32_t(row);
        for (uint32_t bits = glyph.rows[row], column = 0; bits; bits >>= 1, ++column) {
            if (bits & 1) {
                painter.plot(at.x + int32_t(column), y, ink, rop2_copy);
            }
        }
    }
}

}  // namespace

void paint_text(Painter& painter, const BuiltinFont& font, Point origin, std::string_view text,
                const TextStyle& style, std::span<const int16_t> advances) {
    const FontMetrics& metrics = font.metrics();
    const int32_t underline_row = origin.y + metrics.ascent + 1;
    const int32_t strike_row = origin.y + metrics.ascent - 3;
    int32_t x = origin.x;
    for (size_t i = 0; i < text.size(); ++i) {
        const BuiltinFont::Glyph& glyph = font.glyph(static_cast<unsigned char>(text[i]));
        int32_t advance = i < advances.size() ? advances[i] : glyph.advance;
        int32_t cell_right = x + glyph.advance;
        if (style.background) {
            for (int32_t y = origin.y; y < origin.y + metrics.height; ++y) {
                painter.fill_span(y, x, cell_right, *style.background, rop2_copy);
            }
        }
        paint_glyph(painter, glyph, {x, origin.y + font.glyph_top()}, style.ink);
        if (style.underline || style.underlined_char == i) {
            painter.fill_span(underline_row, x, cell_right, style.ink, rop2_copy);
        }
        if (style.strike_out) {
            painter.fill_span(strike_row, x, cell_right, style.ink, rop2_copy);
        }
        x += advance;
    }
}

}  // namespace platform::gdi
