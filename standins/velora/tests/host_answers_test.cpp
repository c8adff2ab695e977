/*
 * Checks the host's answers to a command's requests by running the test program `hltest` and
 * comparing what it prints. Each test prepares files or scripted console answers first, then runs
 * a command line and reads the transcript, the recorded requests or the problems. The transcript
 * collects the output of every run in a test, so two runs give one joined string.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "hostlink/wire.h"
#include "standins/velora/testing/command_fixture.h"

namespace velora_host {
namespace {

class HostAnswersTest : public testing::CommandTest {
  protected:
    // The configuration has to be complete before the first `run`, because that call starts the
    // shell and with it the session.
    HostAnswersTest() {
        config().package_dir = VELORA_TEST_MODULE_DIR;
        config().drives.push_back({'Y', VELORA_PACKAGE_DIR, platform::DriveType::Remote});
        config().environment = {"PATH=Z:\\;Y:\\"};
    }
};

TEST_F(HostAnswersTest, ArgumentsAreAnsweredAsTypedAsPatternsAndAsPaths) {
    std::filesystem::create_directories(drive_c() / "DOCS");
    put_file("DOCS/A.TXT", "");
    run("hltest /x -y answers docs docs\\a.txt \"q\"");
    // The two switch tokens merge into "xy" and do not count, which leaves four arguments. DOCS
    // exists as a directory, so its pattern form gains "\*.*" while its path form does not. Quotes
    // survive only in the form as typed, and number 5, past the last argument, gives dashes.
    EXPECT_EQ(console.transcript(),
              "argc 4 switches [xy] error 0\n"
              "1: [answers] [C:\\ANSWERS] [C:\\ANSWERS]\n"
              "2: [docs] [C:\\DOCS\\*.*] [C:\\DOCS]\n"
              "3: [docs\\a.txt] [C:\\DOCS\\A.TXT] [C:\\DOCS\\A.TXT]\n"
              "4: [\"q\"] [C:\\Q] [C:\\Q]\n"
              "5: [-] [-] [-]\n");
}

TEST_F(HostAnswersTest, ArgumentsTooLongForTheirRecordAreReportedUnusable) {
    // The argument has 60 + 1 + 20 = 81 characters. The whole line of arguments, 7 + 1 + 81 = 89,
    // stays under the limit of 127, so the error comes from the single argument.
    run("hltest answers " + std::string(60, 'a') + "\\" + std::string(20, 'b'));
    EXPECT_NE(console.transcript().find("error 1"), std::string::npos);
}

TEST_F(HostAnswersTest, APatternListsPlainFilesSortedWithFullPaths) {
    put_file("B.TXT", "");
    put_file("A.TXT", "");
    put_file("C.DOC", "");
    // A directory whose name fits the pattern must not be listed.
    std::filesystem::create_directories(drive_c() / "D.TXT");
    run("hltest files *.txt");
    EXPECT_EQ(console.transcript(), "2 [C:\\A.TXT] [C:\\B.TXT] [-]");
}

TEST_F(HostAnswersTest, APatternThatMatchesNothingListsNothing) {
    run("hltest files nothere\\*.*");
    EXPECT_EQ(console.transcript(), "0 [-]");
}

TEST_F(HostAnswersTest, DisplayNamesAndAdjustedTextComeFromTheConsole) {
    console.mark_display_names = true;
    console.adjustments = {{"LONGNAME", "LONG"}, {"ABC", "ABCDEF"}};
    console.lines = {"LONGNAME", "ABC"};
    run("hltest text x");
    run("hltest text y");
    // "LONG" is shorter than "LONGNAME" and is used; "ABCDEF" is longer than "ABC", so the text
    // sent stays.
    EXPECT_EQ(console.transcript(), "[LONG] [<x>][ABC] [<y>]")
        << "an adjusted text is never longer than the text sent";
    std::vector<std::string> adjusted;
    for (const RecordedRequest& request : console.requests()) {
        if (request.code == REQ_ADJUST_TEXT) {
            adjusted.push_back(request.payload);
        }
    }
    EXPECT_EQ(adjusted, (std::vector<std::string>{"LONGNAME", "ABC"}))
        << "the adjust request carries its text without a NUL";
}

TEST_F(HostAnswersTest, HostileAnswersWithoutNulStayInsideTheWrappersRecords) {
    console.answers = {{REQ_ARG, std::string(200, 'X')}, {REQ_SWITCHES, std::string(300, 'S')}};
    run("hltest answers one");
    std::string first_line = console.transcript().substr(0, console.transcript().find('\n'));
    // Of the 300 and 200 bytes answered, 127 and 79 may come through, which leaves room for a NUL
    // in records of 128 and 80 bytes.
    EXPECT_EQ(first_line, "argc 2 switches [" + std::string(127, 'S') + "] error 0");
    EXPECT_NE(console.transcript().find("1: [" + std::string(79, 'X') + "]"), std::string::npos);
}

TEST_F(HostAnswersTest, ARequestWithABlockThatIsNotTheLinksIsAProblem) {
    expect_problems = true;
    run("hltest print");
    HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16);
    // One message breaks two rules: the high word is 1, and the block was allocated by the test.
    // That gives the two problems expected below.
    PostMessage(shell().window(), WM_HOSTLINK, REQ_PRINT, MAKELONG(other.value(), 1));
    run_expecting(platform::RunOutcome::Idle);
    ASSERT_EQ(console.problems().size(), 2u);
    EXPECT_NE(console.problems()[0].find("high word"), std::string::npos);
    EXPECT_NE(console.problems()[1].find("not the link's"), std::string::npos);
    GlobalFree(other);
}

TEST_F(HostAnswersTest, AnUnknownProgramIsABadCommand) {
    EXPECT_EQ(run("nosuch"), 1);
    EXPECT_EQ(console.errors(), std::vector<std::string>{"Bad command or file name"});
}

}  // namespace
}  // namespace velora_host
