/*
 * Checks the font's bytes at two levels. The layout tests read the index directly through the
 * helpers below and compare it with FONT_ORDER, so they do not depend on block_glyph. The glyph
 * tests then check bitmap contents, and the lookup tests compare block_glyph's pointers with
 * addresses computed from the index. FONT_ORDER must keep the index order, because its positions
 * serve as glyph numbers throughout.
 */
#include "block_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "block_text_renderer.h"

namespace {

// The glyphs in index order, as the program's index must list them.
const char FONT_ORDER[] =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ:;=?()-/!.,+*\"#0123456789'\\abcdefghijklmnopqrstuvwxyz<>|_ ";
// Glyphs that reach into the bottom row; every other glyph leaves it clear.
const char DESCENDERS[] = ",;gjpqy_";

const uint8_t* index_entry(int glyph) {
    return BLOCK_FONT.bytes + BLOCK_INDEX_START + glyph * BLOCK_INDEX_ENTRY_BYTES;
}

// The high byte comes first: glyph 83 has offset 255 + 83 * 8 = 919, stored as 0x03, 0x97.
int bitmap_offset(int glyph) {
    return index_entry(glyph)[1] << 8 | index_entry(glyph)[2];
}

// Copies the eight rows so that bitmaps compare by content rather than by address.
std::vector<uint8_t> bitmap_of(int glyph) {
    const uint8_t* bitmap = BLOCK_FONT.bytes + BLOCK_INDEX_START + bitmap_offset(glyph);
    return std::vector<uint8_t>(bitmap, bitmap + BLOCK_GLYPH_ROWS);
}

TEST(BlockFontLayoutTest, StartsWithTheLeadByteAndTheGlyphCount) {
    // sizeof counts the string's closing NUL, hence the 1 taken off.
    ASSERT_EQ(sizeof FONT_ORDER - 1, static_cast<size_t>(BLOCK_GLYPH_COUNT));
    EXPECT_EQ(BLOCK_FONT.bytes[0], 18);
    EXPECT_EQ(BLOCK_FONT.bytes[1], 85);
    EXPECT_EQ(sizeof BLOCK_FONT.bytes, 2u + 85u * 3u + 85u * 8u);
}

TEST(BlockFontLayoutTest, IndexListsTheGlyphsInFontOrder) {
    for (int glyph = 0; glyph < BLOCK_GLYPH_COUNT; ++glyph) {
        EXPECT_EQ(index_entry(glyph)[0], static_cast<uint8_t>(FONT_ORDER[glyph]))
            << "index entry " << glyph;
    }
}

// Offsets count from the first index entry; the bitmaps follow the index back to back, in index
// order, and the last one ends at the font's end.
TEST(BlockFontLayoutTest, OffsetsPointAtConsecutiveBitmapsAfterTheIndex) {
    const int first_bitmap = BLOCK_GLYPH_COUNT * BLOCK_INDEX_ENTRY_BYTES;
    for (int glyph = 0; glyph < BLOCK_GLYPH_COUNT; ++glyph) {
        // The index takes 85 * 3 = 255 bytes, so glyph 0 starts at 255 and the last, glyph 84, at
        // 927. With the 2 leading bytes and 8 rows that ends at 937, the font's size.
        EXPECT_EQ(bitmap_offset(glyph), first_bitmap + glyph * 8) << "glyph " << glyph;
        EXPECT_LE(BLOCK_INDEX_START + bitmap_offset(glyph) + 8, BLOCK_FONT_SIZE)
            << "glyph " << glyph;
    }
}

TEST(BlockFontGlyphTest, TellingRowsAreExact) {
    struct Case {
        char code;
        std::vector<uint8_t> rows;
    };
    // Each byte is a row: 0x18 is 00011000, the two middle pixels that form the tip of the A.
    for (const Case& c : {Case{'A', {0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x00}},
                          Case{'a', {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}},
                          Case{'?', {0x3C, 0x66, 0x66, 0x0C, 0x18, 0x00, 0x18, 0x00}}}) {
        const uint8_t* glyph = block_glyph(static_cast<uint8_t>(c.code));
        ASSERT_NE(glyph, nullptr) << c.code;
        EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 8), c.rows)
            << c.code << " looks like\n"
            << block_text_picture(std::string(1, c.code));
    }
}

TEST(BlockFontGlyphTest, BothBlanksAreEmptyAndEveryOtherGlyphDistinct) {
    std::set<std::vector<uint8_t>> seen;
    for (int glyph = 0; glyph < BLOCK_GLYPH_COUNT; ++glyph) {
        std::vector<uint8_t> bitmap = bitmap_of(glyph);
        bool blank = FONT_ORDER[glyph] == ' ';
        // The blank is listed at both index 0 and index 84, so it must skip the duplicate check
        // below.
        if (blank) {
            EXPECT_EQ(bitmap, std::vector<uint8_t>(8, 0)) << "blank at index " << glyph;
            continue;
        }
        EXPECT_NE(bitmap, std::vector<uint8_t>(8, 0)) << FONT_ORDER[glyph] << " is empty";
        // insert reports false in second when an equal bitmap is already in the set.
        EXPECT_TRUE(seen.insert(bitmap).second)
            << FONT_ORDER[glyph] << " repeats another glyph:\n"
            << block_text_picture(std::string(1, FONT_ORDER[glyph]));
    }
}

TEST(BlockFontGlyphTest, OnlyDescendersReachTheBottomRow) {
    for (int glyph = 0; glyph < BLOCK_GLYPH_COUNT; ++glyph) {
        char code = FONT_ORDER[glyph];
        bool descends = code != ' ' && std::strchr(DESCENDERS, code) != nullptr;
        EXPECT_EQ(bitmap_of(glyph)[7] != 0, descends) << code << " looks like\n"
                                                      << block_text_picture(std::string(1, code));
    }
}

TEST(BlockGlyphLookupTest, FindsTheFirstEntryWithTheCode) {
    // Both blanks have equal bitmaps, so only comparing addresses shows that entry 0 was found and
    // not entry 84.
    EXPECT_EQ(block_glyph(' '), BLOCK_FONT.bytes + BLOCK_INDEX_START + bitmap_offset(0));
    EXPECT_EQ(block_glyph('_'), BLOCK_FONT.bytes + BLOCK_INDEX_START + bitmap_offset(83));
}

TEST(BlockGlyphLookupTest, LacksCharactersOutsideTheFont) {
    // 0xC1 is 'A' with its top bit set: the lookup compares all eight bits, so callers must clear
    // that bit themselves.
    for (int code : std::initializer_list<int>{'@', '$', '%', '&', '[', '~', '`', 0, 0xC1, 0xFF}) {
        EXPECT_EQ(block_glyph(static_cast<uint8_t>(code)), nullptr) << "code " << code;
    }
}

}  // namespace
