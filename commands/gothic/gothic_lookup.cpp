/*
 * Maps codes to glyphs and row texts.
 */
#include "gothic_glyphs.h"

const GothicGlyph* gothic_glyph(uint8_t code) {
    if (code < GOTHIC_FIRST_CODE || code > GOTHIC_LAST_CODE) {
        code = ' ';
    }
    return &GOTHIC_GLYPH_TABLE.glyphs[code - GOTHIC_FIRST_CODE];
}

const char* gothic_row(const GothicGlyph* glyph, int16_t row) {
    return GOTHIC_ROW_TEXTS[glyph->rows[row]];
}

// Compares addresses, so a tab (9), which gothic_glyph turns into 32, also counts as blank.
bool gothic_is_blank(uint8_t code) {
    return gothic_glyph(code) == gothic_glyph(' ');
}
