/*
 * Pins down the command string syntax and the name comparison of the DDE commands. Accepted forms
 * run as a parameterised table that compares the whole parsed list, while refused forms must yield
 * no list at all.
 */
#include "standins/progman/dde_commands.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

struct ParseCase {
    const char* text;
    std::vector<DdeCommand> commands;
};

// GoogleTest finds this by name and prints the command text when a case fails.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.text;
}

class DdeCommandParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DdeCommandParse, SplitsCommandsAndArguments) {
    std::optional<std::vector<DdeCommand>> parsed = parse_dde_commands(GetParam().text);
    // Stops the test here on a refusal, as the next line dereferences the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, GetParam().commands);
}

// Blanks around unquoted arguments go, quotes protect a comma, and a doubled quote stands for one.
// Three commas make four arguments, empty ones included, while "()" and no parentheses both give
// none.
INSTANTIATE_TEST_SUITE_P(
    Forms, DdeCommandParse,
    ::testing::Values(
        ParseCase{"[creategroup(Velora Tools)]", {{"creategroup", {"Velora Tools"}}}},
        ParseCase{"[additem(C:\\VELORA\\VELORA.EXE,\"Velora, the shell\",,0)]",
                  {{"additem", {"C:\\VELORA\\VELORA.EXE", "Velora, the shell", "", "0"}}}},
        ParseCase{"[ShowGroup( Velora Tools , 2 )]", {{"ShowGroup", {"Velora Tools", "2"}}}},
        ParseCase{"[exitprogman(1)]", {{"exitprogman", {"1"}}}},
        ParseCase{"[ExitProgman]", {{"ExitProgman", {}}}},
        ParseCase{"[a()][b(x)]  [c(\"say \"\"hi\"\"\")]",
                  {{"a", {}}, {"b", {"x"}}, {"c", {"say \"hi\""}}}},
        ParseCase{"[additem(edit.exe,,,)]", {{"additem", {"edit.exe", "", "", ""}}}}));

// One fault refuses the whole text: "[a(x)] junk" yields nothing, although its first command is
// well formed.
TEST(DdeCommandParse, RefusesWhatIsNotBracketedCommands) {
    for (const char* text : {"", "   ", "creategroup(x)", "[creategroup(x)", "[creategroup(x]",
                             "[(x)]", "[additem(\"open,quote)]", "[a(x)] junk", "[a(x)y]"}) {
        EXPECT_FALSE(parse_dde_commands(text)) << text;
    }
}

TEST(DdeCommandNames, CompareWithoutRegardToCase) {
    EXPECT_TRUE(same_name("CreateGroup", "creategroup"));
    EXPECT_TRUE(same_name("PROGMAN", "progman"));
    EXPECT_FALSE(same_name("Progman", "Progman2"));
}

}  // namespace
}  // namespace progman
