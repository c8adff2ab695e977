/*
 * Tests how typed lines and ready-split shell tokens become a program, its switches and its
 * arguments. A table covers the splitting rules; the other tests cover the shell's quoting, the
 * length limit and the removal of quotes.
 */
#include "standins/velora/typed_command.h"

#include <gtest/gtest.h>

namespace velora_host {
namespace {

struct LineCase {
    const char* line;
    const char* program;
    const char* switches;
    std::vector<std::string> arguments;
    bool unusable;
};

TEST(TypedCommandTest, ATypedLineSplitsIntoProgramSwitchesAndArguments) {
    // "-40" gives the characters "40", not a number, and a lone "-" or "/" is an argument. A line
    // with an unclosed quote still yields its token but is marked unusable.
    const LineCase cases[] = {
        {"unbundle /d /v ARCHIVE", "unbundle", "dv", {"ARCHIVE"}, false},
        {"gothic -40 Hello World", "gothic", "40", {"Hello", "World"}, false},
        {"samefile -nc C: D:", "samefile", "nc", {"C:", "D:"}, false},
        {"  bigtext\t\"two  words\"  x ", "bigtext", "", {"\"two  words\"", "x"}, false},
        {"tolf \"open", "tolf", "", {"\"open"}, true},
        {"almanac - /", "almanac", "", {"-", "/"}, false},
        {"", "", "", {}, false},
    };
    for (const LineCase& c : cases) {
        TypedCommand command = parse_command_line(c.line);
        EXPECT_EQ(command.program, c.program) << c.line;
        EXPECT_EQ(command.switches, c.switches) << c.line;
        EXPECT_EQ(command.arguments, c.arguments) << c.line;
        EXPECT_EQ(command.unusable, c.unusable) << c.line;
    }
}

TEST(TypedCommandTest, ShellTokensTakeOnlyDashAsSwitchLeadAndQuoteBlanks) {
    TypedCommand command = command_from_tokens("tocrlf", {"-v", "/tmp/a b.txt", "c.txt"});
    EXPECT_EQ(command.switches, "v");
    // The path keeps its slash as an argument and gains quotes, so that the joined line still
    // splits into two arguments.
    EXPECT_EQ(command.arguments, (std::vector<std::string>{"\"/tmp/a b.txt\"", "c.txt"}));
    EXPECT_EQ(command.argument_line(), "\"/tmp/a b.txt\" c.txt");
}

TEST(TypedCommandTest, AnArgumentLineOverItsRecordMakesTheArgumentsUnusable) {
    // The program name and the blank after it do not count: 127 characters just fit, 128 do not.
    EXPECT_FALSE(parse_command_line("x " + std::string(127, 'a')).unusable);
    EXPECT_TRUE(parse_command_line("x " + std::string(128, 'a')).unusable);
}

TEST(TypedCommandTest, UnquotedDropsOnlyEnclosingQuotes) {
    EXPECT_EQ(unquoted("\"a b\""), "a b");
    EXPECT_EQ(unquoted("\"a"), "\"a");
    EXPECT_EQ(unquoted("a\"b\""), "a\"b\"");
}

}  // namespace
}  // namespace velora_host
