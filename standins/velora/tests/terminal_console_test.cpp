/*
 * Tests how the terminal console reacts to signals and what it lets through to the terminal. The
 * signal tests raise a real signal in the test process and then check which request, or which
 * read, notices it. The text tests feed control bytes in and compare what comes out, with stdout
 * and stderr captured where needed.
 */
#include "standins/velora/terminal_console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "hostlink/wire.h"

namespace velora_host {
namespace {

// The request that takes the signal is answered with REPLY_TERMINATE alone: a REPLY_DONE behind
// it would answer the exit handler's first request before the host has served it.
TEST(TerminalConsoleTest, CtrlCEndsTheCommandAtItsNextRequestWithTerminateAlone) {
    TerminalConsole console;
    EXPECT_EQ(console.react(REQ_POLL, ""), Reaction::Answer);
    // The console must exist by now, since under default handling this signal would end the test
    // process. `raise` returns only after the handler has run, so the next request already sees
    // it.
    std::raise(SIGINT);
    EXPECT_EQ(console.react(REQ_POLL, ""), Reaction::Terminate);
    EXPECT_EQ(console.react(REQ_PROGRESS_END, ""), Reaction::Answer)
        << "one Ctrl+C ends one command; its exit requests are answered";
}

TEST(TerminalConsoleTest, TheExitHandlersRequestsNeverTakeTheSignal) {
    TerminalConsole console;
    std::raise(SIGTERM);
    for (uint16_t code : {REQ_PROGRESS_END, REQ_MODE0, REQ_EXIT}) {
        EXPECT_EQ(console.react(code, ""), Reaction::Answer) << code;
    }
    // The signal was kept through the three exit requests and is taken by the first ordinary one.
    EXPECT_EQ(console.react(REQ_PRINT, ""), Reaction::Terminate);
}

TEST(TerminalConsoleTest, AfterCtrlCNoInputIsWaitedFor) {
    TerminalConsole console;
    std::raise(SIGINT);
    EXPECT_EQ(console.read_line(), std::nullopt);
    // Still refused after `read_line` gave up, so giving up does not use the signal up.
    EXPECT_EQ(console.read_key(), -1);
}

TEST(TerminalConsoleTest, NamesCannotCarryControlOrColourBytesToTheTerminal) {
    TerminalConsole console;
    // Each control byte becomes one question mark, the tab included, whereas `print` keeps tabs.
    EXPECT_EQ(console.display_name("a\x1b[2Jb\x84\x7f\tC.TXT"), "a?[2Jb???C.TXT");
    EXPECT_EQ(console.display_name("C:\\DIR\\\xe9T\xc9.TXT"), "C:\\DIR\\\xe9T\xc9.TXT");
    // The literals are split because a hex escape would otherwise swallow the digits that follow
    // it.
    EXPECT_EQ(console.display_name("\x9b"
                                   "31m\x9d"
                                   "0;T\x07"),
              "?31m?0;T?")
        << "C1 controls";
    // The two bytes C2 9B are one character and give a single question mark.
    EXPECT_EQ(console.display_name("a\xc2\x9b"
                                   "2J\xc2\xa0"),
              "a?2J\xc2\xa0")
        << "C1 controls in UTF-8; a no-break space stays";
}

TEST(TerminalConsoleTest, ConsoleTextAndErrorsShowControlBytesAsQuestionMarks) {
    TerminalConsole console;
    testing::internal::CaptureStdout();
    console.print(
        "line\x1b]0;PWNED\x07\tend\n\x9b"
        "2J\xc2\x9d");
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "line?]0;PWNED?\tend\n?2J?");
    testing::internal::CaptureStderr();
    console.error("bad \x1b[31mname\r\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bad ?[31mname\n");
}

TEST(TerminalConsoleTest, WidthIs80WithoutATerminal) {
    if (isatty(STDOUT_FILENO)) {
        GTEST_SKIP() << "stdout is a terminal here";
    }
    EXPECT_EQ(TerminalConsole().width(), 80);
}

}  // namespace
}  // namespace velora_host
