/*
 * Runs the test command hltest against a simulated host shell and checks the link from the host's
 * side. A test first scripts the console with keys, lines, a handshake word or triggers that
 * disturb a given request, then runs the command. Afterwards it compares the request codes and
 * payloads received, the text put out, the exit code and the message boxes. An undisturbed run
 * opens with codes 33 and 22 and closes with 17, 13 and 50, so the codes between them belong to
 * the command itself. The copy cases at the end also compare the destination file's bytes.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "hostlink/hostlink.h"
#include "kernel/memory/global_heap.h"
#include "standins/velora/testing/command_fixture.h"
#include "user/message_box/message_boxes.h"

namespace hostlink_testing {
namespace {

using velora_host::Reaction;
using velora_host::Trigger;

class HostLinkTest : public velora_host::testing::CommandTest {
  protected:
    // The test command is among the test modules on Z:; the platform's own libraries (BWCC.DLL)
    // are in the package folder, seen here as Y: on the PATH.
    HostLinkTest() {
        config().package_dir = VELORA_TEST_MODULE_DIR;
        config().drives.push_back({'Y', VELORA_PACKAGE_DIR, platform::DriveType::Remote});
        config().environment = {"PATH=Z:\\;Y:\\"};
    }

    // In decimal, the form in which the link reads its command line.
    std::string host_handle() { return std::to_string(shell().window().value()); }
    int run_with(const std::string& arguments) { return run("hltest " + arguments); }
    const std::string& payload(size_t i) { return console.requests().at(i).payload; }
};

using Codes = std::vector<uint16_t>;

TEST_F(HostLinkTest, AttachesShakesHandsRunsAndReportsItsExit) {
    EXPECT_EQ(run_with("print"), 0);
    // In order: handshake, argument line, the print, then the exit handler's progress end, mode 0
    // and exit notice.
    EXPECT_EQ(console.codes(), (Codes{33, 22, 0, 17, 13, 50}));
    EXPECT_EQ(console.transcript(), "{4}42 files\n");
    EXPECT_EQ(console.exit_code(), 0);
    ASSERT_EQ(payload(0).size(), 4u);
    // The payload is two words, the link window's handle and the version, so the version sits in
    // bytes 2-3, low byte first.
    EXPECT_EQ(uint8_t(payload(0)[2]) | (uint8_t(payload(0)[3]) << 8), HOSTLINK_VERSION);
    // The literal is split because "\x84" followed directly by "42" would be read as one longer
    // hex escape. Ten bytes are the colour byte and the 9 characters of the line; the NUL sent
    // with them is added separately.
    EXPECT_EQ(payload(2), std::string("\x84"
                                      "42 files\n",
                                      10) +
                              '\0');
}

TEST_F(HostLinkTest, OnlyABareDecimalHandleAttaches) {
    std::string handle = host_handle();
    struct Case {
        std::string tail;
        bool attaches;
    };
    const Case cases[] = {
        {handle, true},
        {std::to_string(65536 + shell().window().value()), true},  // read in 16-bit arithmetic
        {handle + " ", false},
        {handle.substr(0, 1) + "a" + handle.substr(1), false},
        {"", false},
        {"0", false},
    };
    for (const Case& c : cases) {
        // The console keeps its requests from case to case, so attaching shows as growth of the
        // list, not as a list that is not empty.
        size_t before = console.requests().size();
        run_with_tail("hltest print", c.tail);
        EXPECT_EQ(console.requests().size() > before, c.attaches) << "tail \"" << c.tail << "\"";
    }
}

TEST_F(HostLinkTest, StartUpFailuresShowTheirBoxThroughTheControlLibrary) {
    // The trailing blank makes the handle 0, so this run stops before any request. The next one
    // attaches and is turned away by the nonzero handshake word, which gives the two boxes in this
    // order.
    run_with_tail("hltest print", host_handle() + " ");
    console.handshake_word = 7;
    run_with("print");
    const auto& boxes = session().service<platform::MessageBoxes>().shown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "This program requires Velora to run!");
    EXPECT_EQ(boxes[0].caption, "Z:\\HLTEST.EXE");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(boxes[0].owner);
    EXPECT_EQ(boxes[1].text,
              "\nThis External Command was intended to be run on a newer version of Velora!");
    EXPECT_EQ(boxes[1].caption, "Velora Version Error");
    EXPECT_EQ(boxes[1].style, UINT(MB_OK | MB_ICONSTOP));
}

TEST_F(HostLinkTest, NoSharedBlockMeansOutOfMemoryAndNothingSent) {
    shell();
    // The failure is tied to the block's size, so it strikes the link's own allocation. Even the
    // handshake needs the block for its payload, hence no request at all.
    session().service<platform::GlobalHeap>().allocation_faults().fail_size(HOSTLINK_BLOCK_SIZE);
    run_with("print");
    EXPECT_TRUE(console.requests().empty());
    const auto& boxes = session().service<platform::MessageBoxes>().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of Memory!");
    EXPECT_EQ(boxes[0].caption, "Fatal Error");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(HostLinkTest, TheHostWindowsClassMustBeVeloraExactly) {
    shell();
    WNDCLASS other{};
    other.lpfnWndProc = DefWindowProc;
    // Differs from the expected class name only in case, which strcmp does not forgive, although
    // the window itself is real.
    other.lpszClassName = "velora";
    RegisterClass(&other);
    HWND impostor = CreateWindow("velora", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
    run_with_tail("hltest print", std::to_string(impostor.value()));
    EXPECT_TRUE(console.requests().empty());
}

TEST_F(HostLinkTest, ARefusedHandshakeReportsExitCode255AndNothingElse) {
    console.handshake_word = 1;
    EXPECT_EQ(run_with("print"), 255);
    // Code 22 is absent because the argument vector is built only after the handshake, and 17 and
    // 13 because the exit handler is not registered yet.
    EXPECT_EQ(console.codes(), (Codes{33, 50}));
}

TEST_F(HostLinkTest, TheArgumentVectorKeepsQuotedWordsWhole) {
    // The C++ escapes hide the command line's form: one "two ""big"" words" three. The doubled
    // quotes do not end the word, and all quotes stay in the argument.
    run_with("args one \"two \"\"big\"\" words\" three");
    EXPECT_EQ(console.transcript(),
              "argc=5 [hltest] [args] [one] [\"two \"\"big\"\" words\"] [three]");
}

// The vector has 20 entries: hltest and args take the first two, which leaves 18 for w1 to w18.
// The nineteen in the name leave out the command's own entry.
TEST_F(HostLinkTest, AtMostNineteenArgumentsAreKept) {
    std::string words = "args";
    for (int i = 1; i <= 24; ++i) {
        words += " w" + std::to_string(i);
    }
    run_with(words);
    EXPECT_EQ(console.transcript().substr(0, 8), "argc=20 ");
    EXPECT_NE(console.transcript().find("[w18]"), std::string::npos);
    EXPECT_EQ(console.transcript().find("[w19]"), std::string::npos);
}

TEST_F(HostLinkTest, LineInputSwitchesToModeZeroAndBack) {
    console.lines = {"hello", std::nullopt};
    run_with("getline");
    // Around the first 25, the line request, 13 switches to mode 0 and 12 returns to the mode set
    // before. The 0 prints the line, and after the second 25 the closing requests follow at once.
    EXPECT_EQ(console.codes(), (Codes{33, 22, 12, 13, 25, 12, 0, 13, 25, 17, 13, 50}));
    EXPECT_EQ(console.transcript(), "[hello]");
}

// The longest pattern accepted: 79 characters and the NUL fill the 80 bytes after the selector,
// and the payload keeps its fixed 83 bytes.
TEST_F(HostLinkTest, APatternOf79CharactersIsSentAfterTheSelector) {
    run_with("list 79");
    EXPECT_EQ(console.transcript(), "0");
    ASSERT_EQ(console.requests().at(2).code, REQ_LIST_FILES);
    ASSERT_EQ(payload(2).size(), 83u);
    EXPECT_EQ(payload(2)[0], 0);
    EXPECT_EQ(payload(2).substr(1, 80), std::string(79, 'A') + '\0');
}

TEST_F(HostLinkTest, APatternOf80CharactersIsNotSent) {
    run_with("list 80");
    EXPECT_EQ(console.transcript(), "-1");
    // No list request appears; the 0 is the print of the result -1.
    EXPECT_EQ(console.codes(), (Codes{33, 22, 0, 17, 13, 50}));
}

TEST_F(HostLinkTest, ColourBytesGoOutAsSlotNumbers) {
    run_with("color");
    ASSERT_EQ(console.codes(), (Codes{33, 22, 7, 7, 17, 13, 50}));
    // The slots 8 and 0 stem from the colour bytes 0x88 and 0x80, since adding 0x80 in 8 bits
    // gives 0x108 and 0x100.
    EXPECT_EQ(payload(2), std::string(1, 8));
    EXPECT_EQ(payload(3), std::string(1, 0));
    EXPECT_EQ(console.transcript(), "{8}{0}");
}

// command_main has not returned, so exit_code still has its starting value 3. rt_exit runs the
// exit handler, which is why 17, 13 and 50 still arrive, but the key is not printed.
TEST_F(HostLinkTest, TerminationWhileWaitingEndsWithCode3AfterTheExitRequests) {
    console.triggers = {{REQ_GETKEY, 1, Reaction::Terminate}};
    EXPECT_EQ(run_with("key"), 3);
    EXPECT_EQ(console.codes(), (Codes{33, 22, 18, 17, 13, 50}));
    EXPECT_EQ(console.transcript(), "");
}

TEST_F(HostLinkTest, TerminationDuringTheExitRequestsLetsThemFinish) {
    // Progress end is the exit handler's first request, so the terminate arrives while
    // rt_exiting() is true. It is ignored, the wait goes on to the real reply, and the exit code
    // stays the command's 0.
    console.triggers = {{REQ_PROGRESS_END, 1, Reaction::TerminateThenDone}};
    EXPECT_EQ(run_with("print"), 0);
    EXPECT_EQ(console.codes(), (Codes{33, 22, 0, 17, 13, 50}));
}

TEST_F(HostLinkTest, DestroyingTheLinkWindowMakesThePendingRequestReturn0) {
    console.triggers = {{REQ_GETKEY, 1, Reaction::DestroyLink}};
    EXPECT_EQ(run_with("key"), 0);
    // The quit message ends only the wait for the key: the print and the closing requests after it
    // are sent and answered as usual.
    EXPECT_EQ(console.codes(), (Codes{33, 22, 18, 0, 17, 13, 50}));
    EXPECT_EQ(console.transcript(), "key 0") << "the answer is the block's earlier bytes";
}

TEST_F(HostLinkTest, StrayRepliesAndWmCloseOfTheLinkWindowChangeNothing) {
    console.keys = {'y'};
    console.triggers = {{REQ_GETKEY, 1, Reaction::StrayReplyFirst},
                        {REQ_PRINT, 1, Reaction::CloseLinkFirst}};
    EXPECT_EQ(run_with("key"), 0);
    EXPECT_EQ(console.codes(), (Codes{33, 22, 18, 0, 17, 13, 50}));
    // 121 is 'y', so the key request took its answer from the proper reply. The close sent before
    // the print's reply is swallowed by the link window, and the command goes on.
    EXPECT_EQ(console.transcript(), "key 121");
}

TEST_F(HostLinkTest, AfterTheHostWindowIsGoneRequestsFailAndTheCommandGoesOn) {
    console.triggers = {{REQ_ARGLINE, 1, Reaction::DestroyHostWindow}};
    EXPECT_EQ(run_with("print"), 0);
    // Once the window is gone PostMessage fails and host_request returns 0 without waiting, so the
    // command runs to its end unheard instead of hanging.
    EXPECT_EQ(console.codes(), (Codes{33, 22}));
    EXPECT_EQ(console.transcript(), "");
}

TEST_F(HostLinkTest, ErrorsGoToTheHostAndTheExitCodeFollowsTheCommand) {
    EXPECT_EQ(run_with("fail"), 1);
    EXPECT_EQ(console.errors(), std::vector<std::string>{"Invalid switch"});
}

TEST_F(HostLinkTest, TheVersionBannerUsesColourSlots7And4) {
    run_with("banner");
    // The banner's bytes 0x87 and 0x84 are 0x80 plus the slot, shown here as {7} and {4}.
    EXPECT_EQ(console.transcript(), "{7}Version {4}1.1\n");
}

TEST_F(HostLinkTest, NameColumnsAndDigitGrouping) {
    run_with("columns");
    // The sign is not counted as a digit, so -100000 gets one comma and no comma follows the
    // minus. Names are padded to 12 columns with the extension's dot in column 9: "A", 7 blanks,
    // ".B", 2 blanks. A name without an extension gets blanks only.
    EXPECT_EQ(console.transcript(),
              "999|1,000|1,234,567|-100,000|-1,234|README      |A       .B  |X           |"
              "ABCDEFGH.TXT|");
}

struct CopyCase {
    const char* name;
    const char* how;
    const char* before;  // the destination's bytes before, or null when there is none
    const char* console;
    const char* after;  // the destination's bytes after, or null when it is gone
    const char* error;  // the message sent, or null
};

class CopyTest : public HostLinkTest, public ::testing::WithParamInterface<CopyCase> {};

// FROM.TXT is written for every case, even the one that asks for a missing source. The printed
// length is the destination's after the copy, -1 when there is no such file.
TEST_P(CopyTest, CopiesOrFailsWithOneMessageAndKeepsWhatTheDestinationHeld) {
    const CopyCase& c = GetParam();
    put_file("FROM.TXT", "0123456789abcdefghijklmnopqrstuvwxy");  // 35 bytes
    if (c.before) {
        put_file("TO.TXT", c.before);
    }
    run_with(std::string("copy ") + c.how);
    EXPECT_EQ(console.raw(), c.console);
    if (c.after) {
        EXPECT_EQ(file_text("TO.TXT"), c.after);
    } else {
        EXPECT_FALSE(std::filesystem::exists(drive_c() / "TO.TXT"));
    }
    EXPECT_EQ(console.errors(),
              c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
}

// Range takes 20 bytes from offset 10, the letters a to t, and replaces the old contents. Append
// gives 5 + 35 = 40 bytes. Overwriting 48 bytes with 35 leaves the last 13 in place. The failures
// differ in what they leave: a negative offset an empty file, a refused create the old 4 bytes, a
// missing source no destination at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTest,
    ::testing::Values(
        CopyCase{"Whole", "whole", nullptr, "copied 35 length 35",
                 "0123456789abcdefghijklmnopqrstuvwxy", nullptr},
        CopyCase{"Range", "range", "old", "copied 20 length 20", "abcdefghijklmnopqrst", nullptr},
        CopyCase{"NegativeOffset", "negative", nullptr, "copied -1 length 0", "", "Out of range"},
        CopyCase{"CreateNewRefusesAnExistingFile", "new", "keep", "copied -1 length 4", "keep",
                 "Destination file already exists"},
        CopyCase{"Append", "append", "head-", "copied 35 length 40",
                 "head-0123456789abcdefghijklmnopqrstuvwxy", nullptr},
        CopyCase{"OverwriteKeepsTheTail", "overwrite",
                 "................................................", "copied 35 length 48",
                 "0123456789abcdefghijklmnopqrstuvwxy.............", nullptr},
        CopyCase{"MissingSource", "missing", nullptr, "copied -1 length -1", nullptr,
                 "Invalid path or file name"}),
    [](const ::testing::TestParamInfo<CopyCase>& param_info) {
        // GoogleTest requires these names to be unique and made of letters and digits, which binds
        // the name given to a new case.
        return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace hostlink_testing
