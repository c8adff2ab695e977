#include "gothic_text_renderer.h"

#include "gothic_glyphs.h"

std::vector<std::string> render_gothic_text(std::string_view text) {
    std::vector<std::string> lines(GOTHIC_ROWS);
    for (int16_t row = 0; row < GOTHIC_ROWS; ++row) {
        std::string& line = lines[static_cast<size_t>(row)];
        for (char c : text) {
            line += gothic_row(gothic_glyph(static_cast<uint8_t>(c)), row);
        }
        line.erase(line.find_last_not_of(' ') + 1);
    }
    return lines;
}

std::string gothic_text_picture(std::string_view text) {
    std::string picture;
    for (const std::string& line : render_gothic_text(text)) {
        picture += line + '\n';
    }
    return picture;
}
