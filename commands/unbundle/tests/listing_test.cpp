/*
 * Runs the command with /d, which lists an archive without unpacking it, and checks the lines,
 * totals, console mode and progress steps it produces. The archives are put together from single
 * members, so that a test can choose type, date and size, or leave out the end blocks.
 */
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

class UnbundleListingTest : public UnbundleTest {};

// 1970 to 1972 have 365 + 365 + 366 = 1096 days, and 1096 * 86400 = 94694400 is the start of 1973.
// The other value lies 43200 seconds, half a day, earlier. Together they check the last day of a
// leap year and the turn of the year.
constexpr int64_t END_OF_1972_NOON = 94651200;
constexpr int64_t START_OF_1973 = 94694400;

TEST_F(UnbundleListingTest, ListsEveryMemberWithSizeDateTypeAndTotals) {
    // README has the type NUL, which older archives use for a plain file, and is listed like type
    // '0'. The member of unknown type 'V' is shown with its type and still counts as a file: five
    // files with 513 + 3 = 516 bytes, and one folder.
    put_file("LIST.TAR", tar_member({"src/", "", '5', END_OF_1972_NOON}) +
                             tar_member({"src/main.c", std::string(513, 'm'), '0', START_OF_1973}) +
                             tar_member({"README", "hi\n", '\0'}) +
                             tar_member({"hard", "", '1', 0, "src/main.c"}) +
                             tar_member({"soft", "", '2', 0, "README"}) +
                             tar_member({"vol", "", 'V'}) + tar_end());
    console.mark_display_names = true;
    EXPECT_EQ(run("unbundle /d list.tar"), 0);
    EXPECT_EQ(console.transcript(),
              "    {7}Directory of {2}<C:\\LIST.TAR>\n\n"
              " {2}<SRC         > {4}<DIR>     {5}31.Dec.72 {6}12:00 {8}<src/>\n"
              " {2}<MAIN    .C  > {4}      513 {5} 1.Jan.73 {6} 0:00 {8}<src/main.c>\n"
              " {2}<README  .   > {4}        3 {5} 1.Jan.70 {6} 0:00 {8}<README>\n"
              " {2}<HARD    .   > {4}        0 {5} 1.Jan.70 {6} 0:00 {8}<hard> link to "
              "<src/main.c>\n"
              " {2}<SOFT    .   > {4}        0 {5} 1.Jan.70 {6} 0:00 {8}<soft> -> <README>\n"
              " {2}<VOL     .   > {4}        0 {5} 1.Jan.70 {6} 0:00 {8}<vol> unknown file "
              "type 'V'\n"
              "{8}     5 file(s)       516 bytes\n     1 dir(s)\n");
    EXPECT_TRUE(console.errors().empty());
    EXPECT_EQ(console.modes().front(), 1) << "the listing runs in console mode 1";
}

TEST_F(UnbundleListingTest, ProgressFollowsThePositionInTheArchive) {
    put_file("P.TAR",
             tar_member({"a", std::string(513, 'a')}) + tar_member({"d/", "", '5'}) + tar_end());
    run("unbundle /d p.tar");
    // The data of "a" is passed in one step with its padding, 513 rounded up to 1024. The folder
    // has no data and gives a step of 0.
    EXPECT_EQ(console.progress(), (std::vector<std::string>{"start 3072", "step 512", "step 1024",
                                                            "step 512", "step 0", "end", "end"}));
}

TEST_F(UnbundleListingTest, AnArchiveWithoutItsEndBlocksEndsAtTheEndOfTheFile) {
    // No end blocks are added here: the file stops after the member. That counts as a normal end,
    // with result 0 and full totals, not as a read error.
    put_file("CUT.TAR", tar_member({"a.txt", "abc"}));
    EXPECT_EQ(run("unbundle /d cut.tar"), 0);
    EXPECT_NE(console.transcript().find("{8}     1 file(s)         3 bytes\n     0 dir(s)\n"),
              std::string::npos)
        << console.transcript();
}

}  // namespace
}  // namespace unbundle_testing
