// What the converters print and answer: the per-file lines, the summary, the banner, and the
// messages for switches and arguments they cannot use.
#include "commands/line_ends/tests/line_ends_fixture.h"

namespace line_ends_testing {
namespace {

// The transcript shows the colour bytes 0x82, 0x84 and 0x87 as {2}, {4} and {7}. The count is
// printed with %5d, hence four spaces before the 2, and OTHER.DOC does not match the pattern.
// Empty files count as converted too.
TEST_F(LineEndsTest, NamesEachFileAndSumsUpThroughDisplayNames) {
    struct Case {
        const char* program;
        const char* summary;
    };
    const Case cases[] = {
        {"tocrlf", "\n{4}    2 {7}file(s) convert from Unix to DOS in {2}<C:\\*.TXT>\n"},
        {"tolf", "\n{4}    2 {7}file(s) convert from DOS to Unix in {2}<C:\\*.TXT>\n"},
    };
    console.mark_display_names = true;
    put_file("A.TXT", "");
    put_file("NOTES.TXT", "");
    put_file("OTHER.DOC", "");
    for (const Case& c : cases) {
        // Both programs write to the same console, so only the text added by this run is compared.
        size_t start = console.transcript().size();
        EXPECT_EQ(run(std::string(c.program) + " *.txt"), 0);
        EXPECT_EQ(console.transcript().substr(start),
                  std::string("{2}<A       .TXT>\n{2}<NOTES   .TXT>\n") + c.summary);
    }
    EXPECT_EQ(console.errors(), Errors{});
}

// The order of the requests is part of the check. The argument pattern is asked for twice, once to
// list the files and once for the summary; the single file accounts for one listed name, one
// display name and one print between them.
TEST_F(LineEndsTest, AsksTheHostForTheFileListAndEveryNameItShows) {
    put_file("A.TXT", "a\n");
    EXPECT_EQ(run("tolf a.txt"), 0);
    EXPECT_EQ(console.codes(),
              (std::vector<uint16_t>{REQ_HANDSHAKE, REQ_ARGLINE, REQ_SWITCHES, REQ_ARG_ERROR,
                                     REQ_ARGC, REQ_ARG_PATTERN, REQ_LIST_FILES, REQ_LISTED_FILE,
                                     REQ_DISPLAY_NAME, REQ_PRINT, REQ_ARG_PATTERN, REQ_DISPLAY_NAME,
                                     REQ_PRINT, REQ_PROGRESS_END, REQ_MODE0, REQ_EXIT}));
}

// Only the first switch character is looked at, and its case matters: /v /x prints the banner,
// while /x /v and /V are refused. Switches come before the argument checks, so /v succeeds without
// a file name.
TEST_F(LineEndsTest, FirstSwitchDecides) {
    struct Case {
        const char* typed;
        int exit_code;
        const char* transcript;
        Errors errors;
    };
    const Case cases[] = {
        {"tocrlf /v", 0, "{7}Version {4}1.0\n", {}},
        {"tolf -v a.txt", 0, "{7}Version {4}1.0\n", {}},
        {"tocrlf /v /x a.txt", 0, "{7}Version {4}1.0\n", {}},
        {"tocrlf /x /v a.txt", 1, "{error: Invalid switch}\n", {"Invalid switch"}},
        {"tolf /V a.txt", 1, "{error: Invalid switch}\n", {"Invalid switch"}},
    };
    put_file("A.TXT", "a\n");
    for (const Case& c : cases) {
        console = velora_host::ScriptedConsole();
        EXPECT_EQ(run(c.typed), c.exit_code) << c.typed;
        EXPECT_EQ(console.transcript(), c.transcript) << c.typed;
        EXPECT_EQ(console.errors(), c.errors) << c.typed;
    }
    EXPECT_EQ(file_text("A.TXT"), "a\n") << "no switch run converts anything";
}

// The open quote fails before arguments are counted. The last two cases pass the count and fail
// only when the host lists no file.
TEST_F(LineEndsTest, RefusesArgumentsItCannotUse) {
    struct Case {
        const char* typed;
        const char* error;
    };
    const Case cases[] = {
        {"tocrlf", "To many or few arguments"},
        {"tolf a.txt b.txt", "To many or few arguments"},
        {"tocrlf \"a.txt", "Invalid argument"},
        {"tolf *.doc", "Path or file not found"},
        {"tocrlf nothere\\a.txt", "Path or file not found"},
    };
    put_file("A.TXT", "a\n");
    put_file("B.TXT", "b\n");
    for (const Case& c : cases) {
        console = velora_host::ScriptedConsole();
        EXPECT_EQ(run(c.typed), 1) << c.typed;
        EXPECT_EQ(console.errors(), Errors{c.error}) << c.typed;
        EXPECT_EQ(console.transcript(), "{error: " + std::string(c.error) + "}\n") << c.typed;
    }
}

TEST_F(LineEndsTest, NoWorkBufferMeansOutOfMemory) {
    put_file("A.TXT", "a\n");
    // 8192 is the size of tocrlf's work buffer, twice the 4096-byte chunk, because a chunk of
    // nothing but LFs doubles. It is allocated before files are listed, so the file stays as it
    // was.
    heap().faults().fail_size(8192);
    EXPECT_EQ(run("tocrlf a.txt"), 1);
    EXPECT_EQ(console.errors(), Errors{"Out of memory"});
    EXPECT_EQ(file_text("A.TXT"), "a\n");
}

}  // namespace
}  // namespace line_ends_testing
