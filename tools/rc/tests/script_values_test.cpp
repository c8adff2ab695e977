// Numbers, styles and strings come out of a script with the values the platform's tools give.
#include <gtest/gtest.h>

#include "little_endian.h"
#include "script_fixture.h"

namespace rc::testing {
namespace {

class ScriptValues : public ScriptTest {
  protected:
    // The style is the first 32-bit value of the dialog's data. Shorter data gives 0, a style no
    // case expects.
    uint32_t dialog_style(const std::string& style_statement) const {
        const auto data =
            first_resource("1 DIALOG 0, 0, 1, 1\n" + style_statement + "\nBEGIN\nEND\n");
        return data.size() >= 4 ? read_u32(data, 0) : 0;
    }
    std::vector<std::byte> raw_data(const std::string& items) const {
        return first_resource("1 RCDATA BEGIN " + items + " END\n");
    }
};

TEST_F(ScriptValues, StylesStartFromTheDefaultAndNotClearsBits) {
    struct Case {
        const char* statement;
        uint32_t style;
    };
    // NOT clears bits gathered so far: WS_POPUP | WS_CAPTION is 0x80C00000, and taking away
    // WS_BORDER, 0x00800000, leaves 0x80400000. For the default style, CAPTION adds 0x00C00000 to
    // 0x80880000, and since the border bit is already set the sum of bits is 0x80C80000.
    const Case cases[] = {
        {"", 0x80880000},                                   // WS_POPUP | WS_BORDER | WS_SYSMENU
        {"CAPTION \"Title\"", 0x80C80000},                  // a caption adds its title bar
        {"STYLE WS_POPUP\nCAPTION \"Title\"", 0x80000000},  // an explicit style stays as written
        {"STYLE WS_POPUP | WS_BORDER | DS_MODALFRAME", 0x80800080},
        {"STYLE WS_POPUP | WS_CAPTION | NOT WS_BORDER", 0x80400000},
        {"STYLE WS_POPUP | DS_SETFONT", 0x80000000},  // no FONT, so no font information
        {"STYLE WS_POPUP\nFONT 8, \"Helv\"", 0x80000040},
        {"STYLE 0x80000000 | (1 + 2) - 1", 0x80000002},
        {"STYLE WS_CHILD | 4 & 6", 0x40000004},  // & binds tighter than |
        {"STYLE -1 & ~WS_POPUP", 0x7FFFFFBF},    // all but WS_POPUP and DS_SETFONT
        {"STYLE WS_POPUP | NOT WS_POPUP | WS_CHILD", 0x40000000},  // applied in order
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialog_style(c.statement), c.style) << c.statement;
    }
}

TEST_F(ScriptValues, RawDataStoresWordsLongsAndBytes) {
    struct Case {
        const char* items;
        std::vector<uint8_t> bytes;
    };
    // Numbers are stored low byte first, in two bytes or, with L, in four. Strings get no
    // terminating zero and nothing is padded: "\0", 2 gives one zero byte and then the word 2 at
    // an odd offset. Within a string a doubled quote stands for one quote, \101 is octal for A and
    // \x42 is hexadecimal for B.
    const Case cases[] = {
        {"1", {1, 0}},
        {"-1", {0xFF, 0xFF}},
        {"0x1234", {0x34, 0x12}},
        {"65535", {0xFF, 0xFF}},
        {"1L", {1, 0, 0, 0}},
        {"0xFFFFFFFFL", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"\"ab\"", {'a', 'b'}},
        {"\"a\\tb\\\\c\\\"d\"\"e\\101\\x42\\n\"",
         {'a', '\t', 'b', '\\', 'c', '"', 'd', '"', 'e', 'A', 'B', '\n'}},
        {"\"\\0\", 2", {0, 2, 0}},
    };
    for (const Case& c : cases) {
        // The table holds plain integers because std::byte has no implicit conversion from them.
        std::vector<std::byte> expected;
        for (uint8_t b : c.bytes) {
            expected.push_back(std::byte{b});
        }
        EXPECT_EQ(raw_data(c.items), expected) << c.items;
    }
}

TEST_F(ScriptValues, KeywordsIgnoreCaseAndBracesStandForBeginEnd) {
    const auto data = first_resource(
        "1 dialog discardable 0, 0, 1, 1\nstyle WS_POPUP\n{\n ltext \"x\", 1, 0, 0, 1, 1\n}\n");
    // Stops the test here if the data is too short for the reads up to data[4] below.
    ASSERT_GE(data.size(), 5u);
    EXPECT_EQ(read_u32(data, 0), 0x80000000u);
    // The control count follows the four style bytes, and the single ltext makes its low byte 1.
    EXPECT_EQ(std::to_integer<int>(data[4]), 1) << "one control";
    // Only the constant is in lower case here, so the error must come from ws_popup and not from a
    // keyword.
    EXPECT_NE(error_of("1 DIALOG 0, 0, 1, 1\nSTYLE ws_popup\nBEGIN\nEND\n"), "")
        << "constant names keep their case, as in C headers";
}

}  // namespace
}  // namespace rc::testing
