#pragma once

#include <stdint.h>

// The block font as the program carries it: a leading byte, the glyph count, one index entry per
// glyph (character code, then the bitmap's offset counted from the first index entry, high byte
// first), then the bitmaps, one byte per pixel row from the top, bit 7 the leftmost pixel.
enum {
    BLOCK_FONT_LEAD_BYTE = 18,
    BLOCK_GLYPH_COUNT = 85,
    BLOCK_GLYPH_ROWS = 8,
    BLOCK_INDEX_ENTRY_BYTES = 3,
    BLOCK_INDEX_START = 2,
    BLOCK_FONT_SIZE =
        BLOCK_INDEX_START + BLOCK_GLYPH_COUNT * (BLOCK_INDEX_ENTRY_BYTES + BLOCK_GLYPH_ROWS),
};

struct BlockFont {
    uint8_t bytes[BLOCK_FONT_SIZE];
};

extern const BlockFont BLOCK_FONT;

// The bitmap of the first index entry with this code, or a null pointer when the font lacks it.
const uint8_t* block_glyph(uint8_t code);
