// The command window as a person at a terminal uses it: `velora` on a pseudo-terminal, with line
// editing, the history (kept in the Windows directory across sessions), Ctrl+R and Ctrl+C.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// One `velora` process on the slave side of a pseudo-terminal.
class TerminalSession {
  public:
    explicit TerminalSession(const fs::path& home) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            fs::current_path(home);
            setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
            setenv("TERM", "xterm", 1);
            setenv("NO_COLOR", "1", 1);
            execl(VELORA_BINARY, VELORA_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~TerminalSession() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    void type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads until `text` has been shown `times` times in all; false after a few seconds without.
    bool shows(const std::string& text, int times = 1) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count(text) < times) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd output{master_, POLLIN, 0};
            if (left.count() <= 0 || poll(&output, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[4096];
            ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) {
                return count(text) >= times;
            }
            shown_.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    // Waits until the line editor holds the terminal (no canonical mode): keys typed before that
    // would be echoed and collected into a line by the terminal itself.
    bool editing() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        termios mode{};
        while (tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) != 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    int exit_status() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& shown() const { return shown_; }

  private:
    int count(const std::string& text) const {
        int found = 0;
        for (size_t at = shown_.find(text); at != std::string::npos;
             at = shown_.find(text, at + 1)) {
            ++found;
        }
        return found;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string shown_;
};

class CommandWindowPtyTest : public testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("velora-pty-" + std::to_string(getpid()));
        fs::create_directories(home_);
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path home_;
};

TEST_F(CommandWindowPtyTest, EditsRecallsSearchesAndKeepsTheHistory) {
    {
        TerminalSession session(home_);
        ASSERT_TRUE(session.shows("C:\\>") && session.editing()) << session.shown();
        session.type("almanac 1 2000\r");
        ASSERT_TRUE(session.shows("Jan 2000")) << session.shown();
        ASSERT_TRUE(session.shows("C:\\>", 2)) << session.shown();
        session.type("bigtext\r");  // asks for its message; Ctrl+C ends it
        ASSERT_TRUE(session.shows("Message: ")) << session.shown();
        session.type("\x03");
        ASSERT_TRUE(session.shows("C:\\>", 3) && session.editing()) << session.shown();
        EXPECT_EQ(session.shown().find("velora: "), std::string::npos)
            << "Ctrl+C ends the command through the link, with no complaint: " << session.shown();
        EXPECT_NE(session.shown().find("Message: ^C\r\n"), std::string::npos)
            << "the cancelled prompt's line is ended: " << session.shown();
        session.type("\x1b[A\x1b[A\r");  // Up twice: the calendar again
        ASSERT_TRUE(session.shows("Jan 2000", 2)) << session.shown();
        ASSERT_TRUE(session.shows("C:\\>", 4) && session.editing()) << session.shown();
        session.type(
            "almanac 3 2000\x01\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\x04"
            "5\r");  // edited into "almanac 5 2000" before Enter
        ASSERT_TRUE(session.shows("May 2000")) << session.shown();
        session.type("exit 4\r");
        EXPECT_EQ(session.exit_status(), 4) << session.shown();
    }
    std::ifstream history(home_ / "state" / "velora" / "WINDOWS" / "VELORA.HIS");
    std::string kept{std::istreambuf_iterator<char>(history), {}};
    EXPECT_NE(kept.find("almanac\\0401\\0402000"), std::string::npos) << kept;

    TerminalSession next(home_);
    ASSERT_TRUE(next.shows("C:\\>") && next.editing()) << next.shown();
    next.type(
        "\x12"
        "1 2\r");  // Ctrl+R finds the earlier session's line
    ASSERT_TRUE(next.shows("Jan 2000")) << next.shown();
    next.type("exit\r");
    EXPECT_EQ(next.exit_status(), 0) << next.shown();
}

}  // namespace
