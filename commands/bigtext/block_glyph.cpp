/*
 * Walks the index in order and resolves the matching entry's offset against the index start, not
 * the array start.
 */
#include "block_font.h"

const uint8_t* block_glyph(uint8_t code) {
    const uint8_t* index = BLOCK_FONT.bytes + BLOCK_INDEX_START;
    uint8_t count = BLOCK_FONT.bytes[1];
    for (uint8_t glyph = 0; glyph < count; ++glyph) {
        const uint8_t* entry = index + glyph * BLOCK_INDEX_ENTRY_BYTES;
        if (entry[0] == code) {
            return index + (entry[1] << 8 | entry[2]);
        }
    }
    return nullptr;
}
