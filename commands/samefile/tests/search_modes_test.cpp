/*
 * Runs the command line of each table row against one small tree and compares the whole console
 * transcript, start line and totals included. The fixture's constructor lays out the tree before
 * the test body runs, so the expected texts differ only through the switches.
 */
#include <string>

#include "samefile_fixture.h"

namespace samefile_testing {
namespace {

// A command line and the exact transcript it must give.
struct ModeCase {
    const char* line;
    const char* expected;
};

// One tree seen in every mode: SAME.TXT has two identical copies, DIFF.TXT two copies of one
// size with different bytes, SIZE.TXT two copies of different sizes.
class SearchModeTest : public SamefileTest, public ::testing::WithParamInterface<ModeCase> {
  protected:
    // A and B together with the root make the 3 dir(s) of each totals line.
    SearchModeTest() {
        put_file("A/SAME.TXT", "abc");
        put_file("B/SAME.TXT", "abc");
        put_file("A/DIFF.TXT", "12345");
        put_file("B/DIFF.TXT", "12346");
        put_file("A/SIZE.TXT", "x");
        put_file("B/SIZE.TXT", "xy");
    }
};

TEST_P(SearchModeTest, ListsTheGroupsOfItsModeAndTheTotals) {
    EXPECT_EQ(run(GetParam().line), 0);
    EXPECT_EQ(console.transcript(), GetParam().expected);
    EXPECT_TRUE(console.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SearchModeTest,
    ::testing::Values(
        ModeCase{"samefile",
                 "{7}Searching by {6}size\n\n"
                 "{7}DIFF.TXT      {4}        5\n    {2}C:\\A\n    {2}C:\\B\n"
                 "{7}SAME.TXT      {4}        3\n    {2}C:\\A\n    {2}C:\\B\n"
                 "{8}     6 file(s)         2 duplicate file(s)\n     3 dir(s)  \n"},
        ModeCase{"samefile /n",
                 "{7}Searching by {6}name\n\n"
                 "{7}DIFF.TXT    \n    {4}        5 {2}C:\\A\n    {4}        5 {2}C:\\B\n"
                 "{7}SAME.TXT    \n    {4}        3 {2}C:\\A\n    {4}        3 {2}C:\\B\n"
                 "{7}SIZE.TXT    \n    {4}        1 {2}C:\\A\n    {4}        2 {2}C:\\B\n"
                 "{8}     6 file(s)         3 duplicate file(s)\n     3 dir(s)  \n"},
        ModeCase{"samefile -c",
                 "{7}Searching by {6}content\n\n"
                 "{7}SAME.TXT      {4}        3\n    {2}C:\\A\n    {2}C:\\B\n"
                 "{8}     6 file(s)         1 duplicate file(s)\n     3 dir(s)          3 "
                 "duplicate byte(s)\n\n"},
        ModeCase{"samefile /n /s",
                 "{7}Searching by {6}size\n\n"
                 "{7}DIFF.TXT      {4}        5\n    {2}C:\\A\n    {2}C:\\B\n"
                 "{7}SAME.TXT      {4}        3\n    {2}C:\\A\n    {2}C:\\B\n"
                 "{8}     6 file(s)         2 duplicate file(s)\n     3 dir(s)  \n"}));

}  // namespace
}  // namespace samefile_testing
