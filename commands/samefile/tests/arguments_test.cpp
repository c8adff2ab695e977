/*
 * Runs whole SAMEFILE command lines through the fixture and checks exit code, messages and printed
 * text. The cases follow the order command_main works in: switches, the host's argument error, the
 * drive letters, and only then the search with its start line. For the drive cases a constructor
 * sets up three drives, which each parameterized line then searches.
 */
#include <string>
#include <vector>

#include "samefile_fixture.h"

namespace samefile_testing {
namespace {

struct RefusedCase {
    const char* line;
    const char* message;
};

class RefusedCommandTest : public SamefileTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCommandTest, SaysWhyAndEndsWithOneBeforeSearching) {
    EXPECT_EQ(run(GetParam().line), 1);
    EXPECT_EQ(console.errors(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(console.transcript().find("Searching"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedCommandTest,
                         ::testing::Values(RefusedCase{"samefile /x", "Invalid switch"},
                                           RefusedCase{"samefile /cq", "Invalid switch"},
                                           RefusedCase{"samefile \"c:", "Invalid argument"},
                                           RefusedCase{"samefile a", "To many or few arguments"},
                                           RefusedCase{"samefile abc", "To many or few arguments"},
                                           RefusedCase{"samefile 1:", "To many or few arguments"},
                                           RefusedCase{"samefile c: d", "To many or few arguments"},
                                           RefusedCase{"samefile c:\\",
                                                       "To many or few arguments"}));

TEST_F(SamefileTest, VersionSwitchPrintsTheBannerAndSearchesNothing) {
    // The letters are handled from left to right and v returns 0 at once, so the invalid x is not
    // reached.
    EXPECT_EQ(run("samefile /c /v /x"), 0);
    EXPECT_EQ(console.transcript(), "{7}Version {4}1.0\n");
    EXPECT_TRUE(console.errors().empty());
}

TEST_F(SamefileTest, ADriveThatDoesNotExistEndsTheSearchWithOne) {
    put_file("A/X.TXT", "x");
    put_file("B/X.TXT", "x");
    // C: is walked first and holds a pair, but q: makes walk_drives return 1, so search skips the
    // listing and goes on to free_lists.
    EXPECT_EQ(run("samefile c: q:"), 1);
    EXPECT_EQ(console.errors(), std::vector<std::string>{"Invalid drive"});
    EXPECT_EQ(console.transcript(), "{7}Searching by {6}size\n\n{error: Invalid drive}\n");
    EXPECT_EQ(leftovers(), "");
}

// Drive C: and D: hold a copy each; E: another copy but it is a network drive.
class DriveChoiceTest : public SamefileTest {
  protected:
    DriveChoiceTest() {
        put_file("NOTES.TXT", "notes");
        put_host_file(add_drive('D', platform::DriveType::Fixed) / "WORK" / "NOTES.TXT", "notes");
        put_host_file(add_drive('E', platform::DriveType::Remote) / "NOTES.TXT", "notes");
    }
};

struct DriveCase {
    const char* line;
    const char* listing;
};

class DriveArgumentTest : public DriveChoiceTest,
                          public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveArgumentTest, WalksTheNamedDrivesInOrderOrEveryFixedDisk) {
    EXPECT_EQ(run(GetParam().line), 0);
    EXPECT_EQ(listing(), GetParam().listing);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, DriveArgumentTest,
    ::testing::Values(DriveCase{"samefile",
                                "{7}NOTES.TXT     {4}        5\n    {2}C:\\\n    {2}D:\\WORK\n"
                                "{8}     2 file(s)         1 duplicate file(s)\n     3 dir(s)  \n"},
                      DriveCase{"samefile e: c:",
                                "{7}NOTES.TXT     {4}        5\n    {2}E:\\\n    {2}C:\\\n"
                                "{8}     2 file(s)         1 duplicate file(s)\n     2 dir(s)  \n"},
                      DriveCase{"samefile d:",
                                "{8}     1 file(s)         0 duplicate file(s)\n     2 dir(s)  \n"},
                      DriveCase{
                          "samefile D: d: c:",
                          "{7}NOTES.TXT     {4}        5\n    {2}D:\\WORK\n    {2}C:\\\n"
                          "{8}     2 file(s)         1 duplicate file(s)\n     3 dir(s)  \n"}));

}  // namespace
}  // namespace samefile_testing
