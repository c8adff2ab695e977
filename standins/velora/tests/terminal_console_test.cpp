#include "standins/velora/terminal_console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "hostlink/wire.h"

namespace velora_host {
namespace {

TEST(TerminalConsoleTest, CtrlCEndsTheCommandAtItsNextRequestAndStillAnswersIt) {
    TerminalConsole console;
    EXPECT_EQ(console.react(REQ_POLL, ""), Reaction::Answer);
    std::raise(SIGINT);
    EXPECT_EQ(console.react(REQ_POLL, ""), Reaction::TerminateThenDone);
    EXPECT_EQ(console.react(REQ_PROGRESS_END, ""), Reaction::Answer)
        << "one Ctrl+C ends one command; its exit requests are answered";
}

TEST(TerminalConsoleTest, AfterCtrlCNoInputIsWaitedFor) {
    TerminalConsole console;
    std::raise(SIGINT);
    EXPECT_EQ(console.read_line(), std::nullopt);
    EXPECT_EQ(console.read_key(), -1);
}

TEST(TerminalConsoleTest, WidthIs80WithoutATerminal) {
    if (isatty(STDOUT_FILENO)) {
        GTEST_SKIP() << "stdout is a terminal here";
    }
    EXPECT_EQ(TerminalConsole().width(), 80);
}

}  // namespace
}  // namespace velora_host
