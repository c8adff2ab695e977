/*
 * Builds the picture row by row across the whole text, so empty text still gives eight line feeds.
 */
#include "block_text_renderer.h"

#include "block_font.h"

std::string block_text_picture(std::string_view text) {
    std::string picture;
    for (int row = 0; row < BLOCK_GLYPH_ROWS; ++row) {
        for (char c : text) {
            const uint8_t* glyph = block_glyph(static_cast<uint8_t>(c));
            for (int pixel = 0; pixel < 8; ++pixel) {
                // Pixel 0 tests bit 7, the leftmost column.
                bool set = glyph != nullptr && (glyph[row] & (0x80 >> pixel)) != 0;
                picture += set ? '#' : ' ';
            }
        }
        picture += '\n';
    }
    return picture;
}
