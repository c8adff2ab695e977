/*
 * Builds small directory trees and checks which files are grouped, in what order the copies
 * appear, and what the totals and progress steps come to. Groups form from neighbours in the
 * sorted list, so the cases depend on the sort keys (name, size, directory index) as much as on
 * the comparison itself.
 */
#include <string>
#include <vector>

#include "samefile_fixture.h"

namespace samefile_testing {
namespace {

TEST_F(SamefileTest, NoDuplicatesGivesTheStartLineAndTotalsOnly) {
    put_file("ONE.TXT", "1");
    put_file("SUB/TWO.TXT", "2");
    EXPECT_EQ(run("samefile"), 0);
    EXPECT_EQ(console.transcript(),
              "{7}Searching by {6}size\n\n"
              "{8}     2 file(s)         0 duplicate file(s)\n     2 dir(s)  \n");
}

TEST_F(SamefileTest, ThreeCopiesMakeOneGroupAndAllButOneCountAsDuplicateBytes) {
    put_file("A/LOG.TXT", std::string(1500, 'l'));
    put_file("B/LOG.TXT", std::string(1500, 'l'));
    put_file("B/C/LOG.TXT", std::string(1500, 'l'));
    // list_groups adds the size of each member except the last: 1,500 for A and 1,500 for B give
    // 3,000. The duplicate file count goes up once per group, not per copy.
    EXPECT_EQ(run("samefile /c"), 0);
    EXPECT_EQ(listing(),
              "{7}LOG.TXT       {4}    1,500\n    {2}C:\\A\n    {2}C:\\B\n    {2}C:\\B\\C\n"
              "{8}     3 file(s)         1 duplicate file(s)\n"
              "     4 dir(s)      3,000 duplicate byte(s)\n\n");
}

TEST_F(SamefileTest, SizesThatDifferAboveTheLowSixteenBitsAreNotGrouped) {
    put_file("A/X.BIN", std::string(5, 'x'));
    // 65541 is 65536 + 5, so its low sixteen bits equal the size of the other two. Sorting by size
    // moves this copy behind them, which makes A and C neighbours although B was walked in
    // between.
    put_file("B/X.BIN", std::string(65541, 'x'));
    put_file("C/X.BIN", std::string(5, 'x'));
    EXPECT_EQ(run("samefile"), 0);
    EXPECT_EQ(listing(),
              "{7}X.BIN         {4}        5\n    {2}C:\\A\n    {2}C:\\C\n"
              "{8}     3 file(s)         1 duplicate file(s)\n     4 dir(s)  \n");
}

struct ContentCase {
    const char* title;
    std::string first;
    std::string second;
    bool identical;
};

class ContentCompareTest : public SamefileTest,
                           public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentCompareTest, GroupsByContentOnlyWhenEveryByteMatches) {
    put_file("A/DATA.BIN", GetParam().first);
    put_file("B/DATA.BIN", GetParam().second);
    EXPECT_EQ(run("samefile /c"), 0);
    bool grouped = listing().find("DATA.BIN") != std::string::npos;
    EXPECT_EQ(grouped, GetParam().identical);
    EXPECT_TRUE(console.errors().empty());
}

// The size must be at least 1, since back() needs a character to replace.
std::string with_last_byte(size_t size, char last) {
    std::string bytes(size, 'b');
    bytes.back() = last;
    return bytes;
}

// The two files of each case have equal sizes, so the contents decide. Chunks are 4096 bytes: 8192
// takes two full reads and a third of 0 bytes that ends the loop, 10000 differs at the end of its
// third read of 1808 bytes, and an empty file matches on a first read of 0.
INSTANTIATE_TEST_SUITE_P(
    Contents, ContentCompareTest,
    ::testing::Values(ContentCase{"Empty", "", "", true},
                      ContentCase{"ExactMultipleOfTheChunk", std::string(8192, 'm'),
                                  std::string(8192, 'm'), true},
                      ContentCase{"LastByteOfALongFile", with_last_byte(10000, 'a'),
                                  with_last_byte(10000, 'z'), false},
                      ContentCase{"LastByteOfTheFirstChunk", with_last_byte(4096, 'a'),
                                  with_last_byte(4096, 'z'), false},
                      ContentCase{"FirstByte", "abc", "xbc", false}),
    [](const auto& test) { return test.param.title; });

// A group reports one progress step for its whole run of records, as does every record outside
// a group.
TEST_F(SamefileTest, ProgressCountsTheFilesAndStepsOncePerGroupOrSingleFile) {
    put_file("A/SAME.TXT", "s");
    put_file("B/SAME.TXT", "s");
    put_file("C/SAME.TXT", "s");
    put_file("ALONE.TXT", "a");
    run("samefile");
    // ALONE.TXT sorts first and takes the first step. The second covers all three SAME.TXT
    // records, so the steps add up to 2, not to the 4 announced.
    EXPECT_EQ(console.progress(),
              (std::vector<std::string>{"start 4", "step 1", "step 1", "end", "end"}));
}

// Name and size are equal here, so the directory index decides: the root is 0, A 1, M 2, M\N 3 and
// Z 4, whatever order the files were created in.
TEST_F(SamefileTest, MembersOfAGroupAreListedInTheOrderTheirDirectoriesWereWalked) {
    put_file("Z/R.TXT", "r");
    put_file("A/R.TXT", "r");
    put_file("M/N/R.TXT", "r");
    put_file("R.TXT", "r");
    run("samefile");
    EXPECT_EQ(listing(),
              "{7}R.TXT         {4}        1\n"
              "    {2}C:\\\n    {2}C:\\A\n    {2}C:\\M\\N\n    {2}C:\\Z\n"
              "{8}     4 file(s)         1 duplicate file(s)\n     5 dir(s)  \n");
}

}  // namespace
}  // namespace samefile_testing
