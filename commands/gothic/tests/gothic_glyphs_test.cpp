/*
 * Checks the glyph table against facts written down separately here: the width of each character,
 * the exact picture of A, and the rules for sharing row texts. A character code selects a glyph,
 * the glyph holds one index per row, and the index selects a text in GOTHIC_ROW_TEXTS, so the
 * tests follow that chain and compare the texts or the indices at its end. A failing check on a
 * character prints its picture through the renderer.
 */
#include "gothic_glyphs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gothic_text_renderer.h"

namespace {

struct WidthGroup {
    const char* characters;
    uint16_t width;
};

// The width of every printable character; all characters not listed are 6 columns wide.
const WidthGroup WIDTH_GROUPS[] = {
    {"T", 12},    {"OQU", 11}, {"#BDGHMW", 10},      {"ACEKNPXYm", 9},       {"*LRSV", 8},
    {"$+Fwy", 7}, {"z", 4},    {"!'(),.:;`ijl|", 3}, {"1234?I[]{}cfktv", 5},
};
const uint16_t OTHER_WIDTH = 6;

// The blank is answered first because no group lists it, and it would otherwise get 6. 'A' is
// found in the fourth group and gives 9; 'a' is in no group and gives 6. strchr also matches a
// string's closing zero, so code 0 would get 12 from the first group: pass printable codes only.
uint16_t expected_width(char c) {
    if (c == ' ') {
        return 2;
    }
    for (const WidthGroup& group : WIDTH_GROUPS) {
        if (std::strchr(group.characters, c) != nullptr) {
            return group.width;
        }
    }
    return OTHER_WIDTH;
}

// Nothing checks the range: code must lie from GOTHIC_FIRST_CODE to GOTHIC_LAST_CODE.
const GothicGlyph& glyph_of(int code) {
    return GOTHIC_GLYPH_TABLE.glyphs[code - GOTHIC_FIRST_CODE];
}

// The picture ends with a line feed, so whatever a test appends starts on its own line.
std::string described(int code) {
    return "'" + std::string(1, static_cast<char>(code)) + "' looks like\n" +
           gothic_text_picture(std::string(1, static_cast<char>(code)));
}

TEST(GothicGlyphTableTest, EveryGlyphHasItsWidthInEveryRow) {
    for (int code = GOTHIC_FIRST_CODE; code <= GOTHIC_LAST_CODE; ++code) {
        const GothicGlyph& glyph = glyph_of(code);
        uint16_t width = expected_width(static_cast<char>(code));
        EXPECT_EQ(glyph.width, width) << described(code);
        for (int row = 0; row < GOTHIC_ROWS; ++row) {
            // An index past the texts must end the test here, since the next line would read
            // outside the array.
            ASSERT_LT(glyph.rows[row], GOTHIC_ROW_TEXT_COUNT) << described(code);
            EXPECT_EQ(std::strlen(GOTHIC_ROW_TEXTS[glyph.rows[row]]), width)
                << "row " << row << " of " << described(code);
        }
    }
}

TEST(GothicGlyphTableTest, RowTextsAreStoredOnceAndAllUsed) {
    // The set compares the characters, not the pointers, so two equal texts shrink it below the
    // count.
    std::set<std::string> distinct(GOTHIC_ROW_TEXTS, GOTHIC_ROW_TEXTS + GOTHIC_ROW_TEXT_COUNT);
    EXPECT_EQ(distinct.size(), GOTHIC_ROW_TEXT_COUNT) << "a row text is stored twice";
    std::vector<bool> used(GOTHIC_ROW_TEXT_COUNT, false);
    for (const GothicGlyph& glyph : GOTHIC_GLYPH_TABLE.glyphs) {
        for (uint16_t index : glyph.rows) {
            // A bad index is skipped to keep the write inside the vector; the width test reports
            // it.
            if (index < GOTHIC_ROW_TEXT_COUNT) {
                used[index] = true;
            }
        }
    }
    for (uint16_t index = 0; index < GOTHIC_ROW_TEXT_COUNT; ++index) {
        EXPECT_TRUE(used[index]) << "row text \"" << GOTHIC_ROW_TEXTS[index] << "\" is unused";
    }
}

// Comparing indices is enough because each text is stored once. Blank rows of other glyphs need
// texts of their own width, such as nine spaces for A.
TEST(GothicGlyphTableTest, BlankIsOneTwoColumnTextNoOtherGlyphUses) {
    const GothicGlyph& blank = glyph_of(' ');
    EXPECT_STREQ(GOTHIC_ROW_TEXTS[blank.rows[0]], "  ");
    for (uint16_t index : blank.rows) {
        EXPECT_EQ(index, blank.rows[0]);
    }
    for (int code = GOTHIC_FIRST_CODE + 1; code <= GOTHIC_LAST_CODE; ++code) {
        for (uint16_t index : glyph_of(code).rows) {
            EXPECT_NE(index, blank.rows[0]) << described(code);
        }
    }
}

TEST(GothicGlyphTableTest, RowsOfAAreExact) {
    const char* const rows[GOTHIC_ROWS] = {"  ___    ",   " -   -_, ",  "(  ~/||  ",
                                           "(  / ||  ",   " \\/==||  ", " /_ _||  ",
                                           "(  - \\\\, ", "         ",  "         "};
    for (int row = 0; row < GOTHIC_ROWS; ++row) {
        EXPECT_STREQ(GOTHIC_ROW_TEXTS[glyph_of('A').rows[row]], rows[row]) << "row " << row;
    }
}

// Every printable character must be told apart from every other.
TEST(GothicGlyphTableTest, NoTwoCharactersLookAlike) {
    // The key is the row texts rather than their indices, so twins are found even if a text were
    // stored twice.
    std::set<std::vector<std::string>> seen;
    for (int code = GOTHIC_FIRST_CODE; code <= GOTHIC_LAST_CODE; ++code) {
        std::vector<std::string> picture;
        for (uint16_t index : glyph_of(code).rows) {
            picture.push_back(GOTHIC_ROW_TEXTS[index]);
        }
        EXPECT_TRUE(seen.insert(picture).second) << described(code) << "as another character";
    }
}

// Capitals and digits stand on the base line like A; only lower case and a few signs descend.
TEST(GothicGlyphTableTest, CapitalsAndDigitsLeaveTheDescenderRowsBlank) {
    for (const char* group : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"}) {
        for (const char* c = group; *c != '\0'; ++c) {
            const GothicGlyph& glyph = glyph_of(*c);
            // Rows 7 and 8 are the last two of the nine.
            for (int row = 7; row < GOTHIC_ROWS; ++row) {
                EXPECT_EQ(std::string(GOTHIC_ROW_TEXTS[glyph.rows[row]]),
                          std::string(glyph.width, ' '))
                    << "row " << row << " of " << described(*c);
            }
        }
    }
}

}  // namespace
