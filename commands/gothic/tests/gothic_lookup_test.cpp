/*
 * Tests the lookup functions that drawing code goes through: gothic_glyph turns any byte into a
 * glyph, gothic_row turns a glyph and a row into its text, and gothic_is_blank tells where words
 * break. Bytes without a glyph of their own must share the blank's.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "gothic_glyphs.h"

namespace {

TEST(GothicLookupTest, PrintableCharactersHaveTheirOwnGlyph) {
    for (int code = GOTHIC_FIRST_CODE; code <= GOTHIC_LAST_CODE; ++code) {
        EXPECT_EQ(gothic_glyph(static_cast<uint8_t>(code)),
                  &GOTHIC_GLYPH_TABLE.glyphs[code - GOTHIC_FIRST_CODE])
            << "code " << code;
    }
}

TEST(GothicLookupTest, CodesOutsideThePrintableRangeAreDrawnAsTheBlank) {
    for (int code : {0, 9, 10, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(gothic_glyph(static_cast<uint8_t>(code)), gothic_glyph(' ')) << "code " << code;
        EXPECT_TRUE(gothic_is_blank(static_cast<uint8_t>(code))) << "code " << code;
    }
}

TEST(GothicLookupTest, OnlyTheBlankAndUnprintableCodesBreakWords) {
    EXPECT_TRUE(gothic_is_blank(' '));
    for (int code = GOTHIC_FIRST_CODE + 1; code <= GOTHIC_LAST_CODE; ++code) {
        EXPECT_FALSE(gothic_is_blank(static_cast<uint8_t>(code))) << "code " << code;
    }
}

TEST(GothicLookupTest, RowsComeFromTheSharedTexts) {
    const GothicGlyph* a = gothic_glyph('A');
    EXPECT_STREQ(gothic_row(a, 0), "  ___    ");
    EXPECT_STREQ(gothic_row(a, 8), "         ");
    // This compares addresses, not characters: both empty rows of A must point to the same stored
    // text.
    EXPECT_EQ(gothic_row(a, 7), gothic_row(a, 8));
    EXPECT_STREQ(gothic_row(gothic_glyph('\t'), 4), "  ");
}

}  // namespace
