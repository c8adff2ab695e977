#pragma once

#include <stdint.h>

// The gothic letters: nine row texts, top to bottom, for each character from the blank (32) to
// the tilde (126). All rows of a character are equally wide. Equal row texts are stored once:
// each glyph holds nine indices into GOTHIC_ROW_TEXTS.
enum {
    GOTHIC_FIRST_CODE = 32,
    GOTHIC_LAST_CODE = 126,
    GOTHIC_GLYPH_COUNT = GOTHIC_LAST_CODE - GOTHIC_FIRST_CODE + 1,
    GOTHIC_ROWS = 9,
    GOTHIC_MAX_WIDTH = 12,
};

struct GothicGlyph {
    uint16_t width;
    uint16_t rows[GOTHIC_ROWS];
};

struct GothicGlyphTable {
    GothicGlyph glyphs[GOTHIC_GLYPH_COUNT];
};

extern const GothicGlyphTable GOTHIC_GLYPH_TABLE;
extern const char* const* const GOTHIC_ROW_TEXTS;
extern const uint16_t GOTHIC_ROW_TEXT_COUNT;

// The glyph a character is drawn with; codes outside 32-126 are drawn as the blank.
const GothicGlyph* gothic_glyph(uint8_t code);

// Row 0-8 of a glyph, `glyph->width` characters.
const char* gothic_row(const GothicGlyph* glyph, int16_t row);

// Whether the character is drawn as the blank, which is where a line may break.
bool gothic_is_blank(uint8_t code);
