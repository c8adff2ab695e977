#include "block_text_renderer.h"

#include "block_font.h"

std::vector<std::string> render_block_text(std::string_view text) {
    std::vector<std::string> lines(BLOCK_GLYPH_ROWS);
    for (char c : text) {
        const uint8_t* glyph = block_glyph(static_cast<uint8_t>(c));
        for (int row = 0; row < BLOCK_GLYPH_ROWS; ++row) {
            for (int pixel = 0; pixel < 8; ++pixel) {
                bool set = glyph != nullptr && (glyph[row] & (0x80 >> pixel)) != 0;
                lines[static_cast<size_t>(row)] += set ? '#' : ' ';
            }
        }
    }
    return lines;
}

std::string block_text_picture(std::string_view text) {
    std::string picture;
    for (const std::string& line : render_block_text(text)) {
        picture += line + '\n';
    }
    return picture;
}
