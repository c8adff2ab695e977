#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gothic_text_renderer.h"
#include "hostlink/wire.h"
#include "standins/velora/testing/command_fixture.h"

namespace {

using Codes = std::vector<uint16_t>;
using velora_host::Reaction;

// The console text of bands that hold these parts of the message, in order: nine rows each,
// then an empty line.
std::string bands_of(std::initializer_list<std::string_view> parts) {
    std::string shown;
    for (std::string_view part : parts) {
        shown += gothic_text_picture(part) + "\n";
    }
    return shown;
}

class GothicTest : public velora_host::testing::CommandTest {};

TEST_F(GothicTest, BreaksBetweenWordsThatDoNotFitOneLine) {
    // "Hello" is 28 columns wide, the blank 2 and "World" 31: 61 in all.
    EXPECT_EQ(run("gothic -60 Hello World"), 0);
    EXPECT_EQ(console.transcript(), bands_of({"Hello", "World"}));
    EXPECT_TRUE(console.errors().empty());
}

TEST_F(GothicTest, PutsEachRowAndEndsProgressBeforeModeZero) {
    run("gothic Hi");
    Codes codes = console.codes();
    auto mode1 = std::find(codes.begin(), codes.end(), REQ_MODE1);
    ASSERT_NE(mode1, codes.end());
    Codes drawing;
    std::copy_if(mode1, codes.end(), std::back_inserter(drawing),
                 [](uint16_t code) { return code != REQ_POLL; });
    EXPECT_EQ(drawing, (Codes{REQ_MODE1, REQ_PUTS, REQ_PUTS, REQ_PUTS, REQ_PUTS, REQ_PUTS, REQ_PUTS,
                              REQ_PUTS, REQ_PUTS, REQ_PUTS, REQ_PUTCH, REQ_PROGRESS_END, REQ_MODE0,
                              REQ_PROGRESS_END, REQ_MODE0, REQ_EXIT}));
    // One poll before each row and one for each character drawn in it.
    EXPECT_EQ(console.polls(), 9 * (1 + 2));
    EXPECT_EQ(console.requests().back().payload, std::string("\0\0", 2));
}

TEST_F(GothicTest, TheHostCanEndItWhileItDraws) {
    console.triggers = {{REQ_POLL, 3, Reaction::Terminate}};
    run("gothic Hello");
    EXPECT_EQ(console.exit_code(), 3);
    EXPECT_EQ(console.transcript(), "");
}

struct BandCase {
    const char* typed;
    std::string shown;
};

void PrintTo(const BandCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.typed));
}

class GothicBandTest : public GothicTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(GothicBandTest, FillsBandsUpToTheLineWidth) {
    EXPECT_EQ(run(GetParam().typed), 0);
    EXPECT_EQ(console.transcript(), GetParam().shown);
}

// H is 10 columns wide, T 12, i 3, the blank 2.
INSTANTIATE_TEST_SUITE_P(
    Breaks, GothicBandTest,
    ::testing::Values(BandCase{"gothic A", bands_of({"A"})},
                      BandCase{"gothic a b c", bands_of({"a b c"})},
                      BandCase{"gothic -20 HH", bands_of({"HH"})},
                      // A word wider than the line breaks between its letters.
                      BandCase{"gothic -20 HHH", bands_of({"HH", "H"})},
                      BandCase{"gothic -20 HH HHH", bands_of({"HH", "HH", "H"})},
                      // A letter wider than any line still takes a band of its own.
                      BandCase{"gothic -10 T", bands_of({"T"})},
                      BandCase{"gothic -10 TT", bands_of({"T", "T"})},
                      // The blank that overflows ends the band, and the next band skips it.
                      BandCase{"gothic -11 H HH", bands_of({"H", "H", "H"})},
                      BandCase{"gothic -31 iii iii iii iii", bands_of({"iii iii iii", "iii"})},
                      // A letter that overflows after a blank moves its word to the next band.
                      BandCase{"gothic -29 iii iii iii iii", bands_of({"iii iii", "iii iii"})},
                      // Widths are clamped to 10-132.
                      BandCase{"gothic -40 HHHHH", bands_of({"HHHH", "H"})},
                      BandCase{"gothic -5 iiii", bands_of({"iii", "i"})},
                      BandCase{"gothic -0 iiii", bands_of({"iii", "i"})},
                      BandCase{"gothic -200 HHHHHHHHHHHHHH", bands_of({"HHHHHHHHHHHHH", "H"})},
                      BandCase{"gothic -99999 HHHHHHHHHHHHHH", bands_of({"HHHHHHHHHHHHH", "H"})}));

struct TypedLineCase {
    std::string line;
    uint16_t console_width;
    std::string shown;
};

void PrintTo(const TypedLineCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.line)) << " in " << c.console_width
         << " columns";
}

class GothicPromptTest : public GothicTest, public ::testing::WithParamInterface<TypedLineCase> {};

TEST_P(GothicPromptTest, DrawsTheTypedLineAsWideAsTheConsole) {
    console.lines = {GetParam().line};
    console.console_width = GetParam().console_width;
    EXPECT_EQ(run("gothic"), 0);
    EXPECT_EQ(console.transcript(), "Message: " + GetParam().shown);
    Codes codes = console.codes();
    EXPECT_LT(std::find(codes.begin(), codes.end(), REQ_GETLINE),
              std::find(codes.begin(), codes.end(), REQ_WIDTH));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GothicPromptTest,
    ::testing::Values(TypedLineCase{"HHH HH", 80, bands_of({"HHH HH"})},
                      TypedLineCase{"HHH HH", 40, bands_of({"HHH", "HH"})},
                      // A tab and a character above 126 are drawn as the blank and break like it.
                      TypedLineCase{"HHH\tHH", 40, bands_of({"HHH", "HH"})},
                      TypedLineCase{"HHH\xE9HH", 40, bands_of({"HHH", "HH"})},
                      TypedLineCase{"HHH\tHH", 80, bands_of({"HHH HH"})},
                      // Only one blank is skipped between bands.
                      TypedLineCase{"HHH  HH", 31, bands_of({"HHH", " HH"})},
                      // A blank that overflows at the very end leaves no band behind it.
                      TypedLineCase{"HHH ", 31, bands_of({"HHH"})},
                      TypedLineCase{"", 80, bands_of({""})}));

TEST_F(GothicTest, AWidthSwitchReplacesTheConsoleWidth) {
    console.console_width = 20;
    run("gothic -40 HHHH");
    EXPECT_EQ(console.transcript(), bands_of({"HHHH"}));
    Codes codes = console.codes();
    EXPECT_EQ(std::find(codes.begin(), codes.end(), REQ_WIDTH), codes.end());
}

TEST_F(GothicTest, CancelledPromptEndsWithExitCodeOneAndDrawsNothing) {
    console.lines = {std::nullopt};
    EXPECT_EQ(run("gothic"), 1);
    EXPECT_EQ(console.transcript(), "Message: ");
    Codes codes = console.codes();
    EXPECT_EQ(std::find(codes.begin(), codes.end(), REQ_MODE1), codes.end());
}

// A line of 80 characters or more does not fit the answer: the host says so and asks again.
TEST_F(GothicTest, ATypedLineTooLongToHoldIsRefusedWithAMessage) {
    const std::string too_long(80, 'Z');
    console.lines = {too_long, "HH"};
    EXPECT_EQ(run("gothic"), 0);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Line too long: type at most 79 characters"}));
    EXPECT_EQ(console.transcript(),
              "Message: {error: Line too long: type at most 79 characters}\n" + bands_of({"HH"}));

    console = velora_host::ScriptedConsole();
    console.lines = {too_long, std::nullopt};
    EXPECT_EQ(run("gothic"), 1);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Line too long: type at most 79 characters"}));
}

// A host that hands out longer arguments than its argument line could hold: the joined message
// must fit 127 characters.
TEST_F(GothicTest, RefusesAMessageLongerThanItsBuffer) {
    std::string argument(63, 'i');
    console.answers[REQ_ARG] = argument + '\0';
    console.answers[REQ_ARGC] = std::string("\x02\x00", 2);
    EXPECT_EQ(run("gothic a b"), 0);
    EXPECT_TRUE(console.errors().empty());

    console = velora_host::ScriptedConsole();
    console.answers[REQ_ARG] = argument + '\0';
    console.answers[REQ_ARGC] = std::string("\x03\x00", 2);
    EXPECT_EQ(run("gothic a b c"), 1);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Message too long: give at most 127 characters"}));
    Codes codes = console.codes();
    EXPECT_EQ(std::find(codes.begin(), codes.end(), REQ_MODE1), codes.end());
}

using velora_host::testing::TypedCase;

class GothicRefusalTest : public GothicTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(GothicRefusalTest, DrawsNothing) {
    EXPECT_EQ(run(GetParam().typed), GetParam().exit_code);
    EXPECT_EQ(console.transcript(), GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, GothicRefusalTest,
    ::testing::Values(TypedCase{"gothic -v Hi", 0, "{7}Version {4}1.0\n"},
                      TypedCase{"gothic -40v Hi", 0, "{7}Version {4}1.0\n"},
                      TypedCase{"gothic -x Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"gothic -4x Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"gothic -xv Hi", 1, "{error: Invalid switch}\n"},
                      TypedCase{"gothic \"Hi", 1, "{error: Invalid argument}\n"}));

}  // namespace
