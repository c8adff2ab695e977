/*
 * Sums the advances of a string's glyphs; the unsigned cast keeps codes within 0 to 255.
 */
#include "gdi/text/bitmap_font.h"

namespace platform::gdi {

int BitmapFont::width_of(std::string_view text) const {
    int width = 0;
    for (char c : text) {
        width += glyph(static_cast<unsigned char>(c)).advance;
    }
    return width;
}

}  // namespace platform::gdi
