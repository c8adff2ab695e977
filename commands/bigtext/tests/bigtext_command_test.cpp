#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "block_text_renderer.h"
#include "hostlink/wire.h"
#include "standins/velora/testing/command_fixture.h"

namespace {

using Codes = std::vector<uint16_t>;

// Text drawn as the console shows a band: each row up to its last pixel, a set pixel shown as
// `ink`, or as its own character when `ink` is 0.
std::string band_of(std::string_view text, char ink = '#') {
    std::istringstream picture(block_text_picture(text));
    std::string shown;
    for (std::string row; std::getline(picture, row);) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (row[column] == '#') {
                row[column] = ink ? ink : text[column / 8];
            }
        }
        shown += row.substr(0, row.find_last_not_of(' ') + 1) + '\n';
    }
    return shown;
}

class BigtextTest : public velora_host::testing::CommandTest {};

TEST_F(BigtextTest, PrintsAWordAsOneBandOfEightRows) {
    EXPECT_EQ(run("bigtext Hello"), 0);
    EXPECT_EQ(console.transcript(),
              " ##  ##          ###     ###\n"
              " ##  ##           ##      ##\n"
              " ##  ##  ####     ##      ##     ####\n"
              " ###### ##  ##    ##      ##    ##  ##\n"
              " ##  ## ######    ##      ##    ##  ##\n"
              " ##  ## ##        ##      ##    ##  ##\n"
              " ##  ##  ####    ####    ####    ####\n"
              "\n");
    EXPECT_TRUE(console.errors().empty());
}

// Between console modes 1 and 0 every console character goes out by itself; the empty
// columns of the band never reach the console as NULs.
TEST_F(BigtextTest, SendsTheBandCharacterByCharacterInModeOne) {
    run("bigtext AB CD");
    std::vector<uint16_t> codes = console.codes();
    auto mode1 = std::find(codes.begin(), codes.end(), REQ_MODE1);
    auto mode0 = std::find(mode1, codes.end(), REQ_MODE0);
    ASSERT_NE(mode0, codes.end());
    EXPECT_EQ(std::count(codes.begin(), mode1, REQ_PUTCH), 0);
    EXPECT_EQ(static_cast<size_t>(std::count(mode1, mode0, REQ_PUTCH)), console.raw().size());
    EXPECT_EQ(std::count(mode1, mode0, REQ_ARG), 2);
    EXPECT_EQ(console.raw().find('\0'), std::string::npos);
}

struct BandCase {
    const char* typed;
    std::string shown;
};

void PrintTo(const BandCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.typed));
}

class BigtextBandTest : public BigtextTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BigtextBandTest, LaysOutCellsAndBands) {
    EXPECT_EQ(run(GetParam().typed), 0);
    EXPECT_EQ(console.transcript(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, BigtextBandTest,
    ::testing::Values(
        // The gap after an argument shows as one empty cell between words, and nothing after
        // the last.
        BandCase{"bigtext HI", band_of("HI")}, BandCase{"bigtext AB CD", band_of("AB CD")},
        BandCase{"bigtext A@B", band_of("A B")},
        // Ten cells fill a band; the eleventh starts the next one at column 0.
        BandCase{"bigtext ABCDEFGHIJK", band_of("ABCDEFGHIJ") + band_of("K")},
        BandCase{"bigtext ABCDEFGHI JK", band_of("ABCDEFGHI") + band_of("JK")},
        // A row that reaches the last column fills the console's line: no line feed after it.
        BandCase{"bigtext __________", std::string(7, '\n') + std::string(80, '#')},
        BandCase{"bigtext AAAAAAAAA/",
                 [] {
                     std::string shown = band_of("AAAAAAAAA/");
                     return shown.erase(shown.find('\n'), 1);
                 }()},
        BandCase{"bigtext -c* Hi", band_of("Hi", '*')}, BandCase{"bigtext -c# Hi", band_of("Hi")},
        BandCase{"bigtext -cv Hi", band_of("Hi", 'v')}, BandCase{"bigtext -# A", band_of("A", 0)},
        BandCase{"bigtext -#c* A", band_of("A", 0)},
        // The fill character is printed with its top bit cleared: 0xB0 shows as "0".
        BandCase{"bigtext -c\xB0 A", band_of("A", '0')}));

// Characters above 127 are drawn by their low seven bits; with the # switch their pixels show
// that seven-bit character.
TEST_F(BigtextTest, DrawsCharactersAbove127ByTheirLowSevenBits) {
    struct Case {
        const char* typed;
        std::string shown;
    };
    for (const Case& c :
         {Case{"bigtext -# \xC1\xE2", band_of("Ab", 0)}, Case{"bigtext \xC1\xE2", band_of("Ab")},
          Case{"bigtext -# A\x81\xC2", band_of("A B", 0)}}) {
        SCOPED_TRACE(c.typed);
        console = velora_host::ScriptedConsole();
        EXPECT_EQ(run(c.typed), 0);
        EXPECT_EQ(console.transcript(), c.shown);
    }
}

TEST_F(BigtextTest, WithoutArgumentsDrawsTheTypedLine) {
    console.lines = {"Hi there"};
    EXPECT_EQ(run("bigtext"), 0);
    EXPECT_EQ(console.transcript(), "Message: " + band_of("Hi there"));
    std::vector<uint16_t> codes = console.codes();
    EXPECT_LT(std::find(codes.begin(), codes.end(), REQ_GETLINE),
              std::find(codes.begin(), codes.end(), REQ_MODE1));
}

TEST_F(BigtextTest, CancelledPromptEndsWithExitCodeOneAndDrawsNothing) {
    console.lines = {std::nullopt};
    EXPECT_EQ(run("bigtext"), 1);
    EXPECT_EQ(console.transcript(), "Message: ");
    EXPECT_TRUE(console.errors().empty());
    std::vector<uint16_t> codes = console.codes();
    EXPECT_EQ(std::find(codes.begin(), codes.end(), REQ_MODE1), codes.end());
}

using velora_host::testing::TypedCase;

class BigtextRefusalTest : public BigtextTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(BigtextRefusalTest, DrawsNothing) {
    EXPECT_EQ(run(GetParam().typed), GetParam().exit_code);
    EXPECT_EQ(console.transcript(), GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, BigtextRefusalTest,
    ::testing::Values(TypedCase{"bigtext -v Hi", 0, "{7}Version {4}1.0\n"},
                      TypedCase{"bigtext -#v Hi", 0, "{7}Version {4}1.0\n"},
                      TypedCase{"bigtext -c Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"bigtext -#c Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"bigtext -x Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"bigtext -xv Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"bigtext \"Hi", 1, "{error: Invalid argument}\n"}));

}  // namespace
