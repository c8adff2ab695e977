/*
 * Builds the picture row by row, since each output line takes one row from every character.
 */
#include "gothic_text_renderer.h"

#include "gothic_glyphs.h"

std::string gothic_text_picture(std::string_view text) {
    std::string picture;
    for (int16_t row = 0; row < GOTHIC_ROWS; ++row) {
        std::string line;
        for (char c : text) {
            line += gothic_row(gothic_glyph(static_cast<uint8_t>(c)), row);
        }
        // For an all-blank row the search returns npos, and adding 1 wraps to 0, leaving an empty
        // line.
        picture += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return picture;
}
