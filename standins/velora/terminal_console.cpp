#include "standins/velora/terminal_console.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "hostlink/wire.h"
#include "standins/velora/console_text.h"
#include "standins/velora/stdin_reader.h"
#include "standins/velora/terminal_signals.h"

namespace velora_host {

namespace {

// ANSI colours of the slots: names cyan, numbers yellow, dates green, times magenta, labels
// bold, plain text the terminal's own.
const char* ansi_of(int slot) {
    switch (slot) {
        case 1:
            return "\x1b[34m";
        case 2:
            return "\x1b[36m";
        case 3:
            return "\x1b[31m";
        case 4:
            return "\x1b[33m";
        case 5:
            return "\x1b[32m";
        case 6:
            return "\x1b[35m";
        case 7:
            return "\x1b[1m";
        default:
            return "\x1b[0m";
    }
}

constexpr int BAR_WIDTH = 40;
constexpr char CTRL_C = 3;

// Raw mode for one key: no echo, no line editing, Ctrl+C arrives as the byte 3.
class RawTerminal {
  public:
    RawTerminal() : active_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (active_) {
            termios raw = saved_;
            raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        }
    }
    ~RawTerminal() {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        }
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

  private:
    termios saved_{};
    bool active_;
};

}  // namespace

TerminalConsole::TerminalConsole() {
    const char* no_colour = std::getenv("NO_COLOR");
    colour_ = isatty(STDOUT_FILENO) && !(no_colour && *no_colour);
    progress_bar_ = isatty(STDERR_FILENO);
    keyboard_ = isatty(STDIN_FILENO);
    // A line shows as soon as it is complete, also through a pipe: a long command's output is
    // its progress.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    terminal_signals::install();
}

TerminalConsole::~TerminalConsole() {
    show_colour(0);
    std::fflush(stdout);
    terminal_signals::restore();
}

void TerminalConsole::print(std::string_view bytes) {
    clear_progress();
    for_each_run(
        bytes,
        [](std::string_view text) {
            std::string shown = terminal_safe(text, LineBreaks::Keep);
            std::fwrite(shown.data(), 1, shown.size(), stdout);
        },
        [this](int slot) { show_colour(slot); });
}

void TerminalConsole::show_colour(int slot) {
    if (colour_) {
        std::fputs(ansi_of(slot), stdout);
    }
}

void TerminalConsole::error(std::string_view text) {
    clear_progress();
    std::fflush(stdout);
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    std::fprintf(stderr, "%s\n", terminal_safe(line).c_str());
}

void TerminalConsole::set_mode(int /*mode*/) {
    show_colour(0);
}

uint16_t TerminalConsole::width() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

void TerminalConsole::progress_start(int32_t total) {
    progress_total_ = total;
    progress_done_ = 0;
    last_drawn_percent_ = -1;
    draw_progress();
}

void TerminalConsole::progress_step(int32_t amount) {
    progress_done_ += amount;
    draw_progress();
}

void TerminalConsole::progress_end() {
    clear_progress();
    progress_total_ = 0;
}

void TerminalConsole::draw_progress() {
    if (progress_total_ <= 0 || !progress_bar_) {
        return;
    }
    int percent =
        static_cast<int>(std::min<int64_t>(100, int64_t(progress_done_) * 100 / progress_total_));
    if (percent == last_drawn_percent_) {
        return;
    }
    last_drawn_percent_ = percent;
    std::fflush(stdout);
    int filled = percent * BAR_WIDTH / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(),
                 std::string(BAR_WIDTH - filled, ' ').c_str(), percent);
    progress_shown_ = true;
}

void TerminalConsole::clear_progress() {
    if (progress_shown_) {
        std::fprintf(stderr, "\r%*s\r", BAR_WIDTH + 8, "");
        progress_shown_ = false;
        last_drawn_percent_ = -1;
    }
}

// At a keyboard a key is one byte read raw; from a pipe or file it is the first character of the
// next line (an empty line is the Enter key), so that the line's end is not taken as a key.
int16_t TerminalConsole::read_key() {
    clear_progress();
    std::fflush(stdout);
    if (!keyboard_) {
        std::optional<std::string> line = next_line();
        if (!line) {
            end_cancelled_line();
            return -1;
        }
        return line->empty() ? int16_t('\r')
                             : static_cast<int16_t>(static_cast<unsigned char>((*line)[0]));
    }
    RawTerminal raw;
    std::optional<char> byte = read_stdin_byte();
    if (byte == CTRL_C) {
        terminal_signals::interrupt_typed();
    }
    if (!byte || byte == CTRL_C) {
        end_cancelled_line();
    }
    return byte ? static_cast<int16_t>(static_cast<unsigned char>(*byte)) : int16_t(-1);
}

std::optional<std::string> TerminalConsole::read_line() {
    clear_progress();
    std::fflush(stdout);
    std::optional<std::string> line = next_line();
    if (!line) {
        end_cancelled_line();
    }
    return line;
}

// The command's prompt stays on a line of its own when no answer came.
void TerminalConsole::end_cancelled_line() {
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::optional<std::string> TerminalConsole::next_line() {
    std::string line;
    for (std::optional<char> byte = read_stdin_byte(); byte; byte = read_stdin_byte()) {
        if (*byte == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return line;
        }
        line += *byte;
    }
    return line.empty() || terminal_signals::pending() ? std::nullopt
                                                       : std::optional<std::string>(line);
}

std::optional<std::string> TerminalConsole::read_command_line(
    std::string_view prompt, const std::filesystem::path& history_file) {
    clear_progress();
    if (!keyboard_) {
        std::fflush(stdout);
        return next_line();
    }
    if (!editor_) {
        editor_ = std::make_unique<LineEditor>(history_file);
    }
    return editor_->read(terminal_safe(prompt));
}

std::string TerminalConsole::display_name(std::string_view text) {
    return terminal_safe(text);
}

// A signal ends the command at its next request, which is served and answered with
// REPLY_TERMINATE alone: the command then runs its exit handler, whose requests are answered
// as usual. Those requests (17, 13, 50) never take the signal: a command already in its exit
// handler waits for REPLY_DONE and would ignore a terminate.
Reaction TerminalConsole::react(uint16_t code, std::string_view /*payload*/) {
    if (code == REQ_PROGRESS_END || code == REQ_MODE0 || code == REQ_EXIT) {
        return Reaction::Answer;
    }
    return terminal_signals::take() != 0 ? Reaction::Terminate : Reaction::Answer;
}

void TerminalConsole::protocol_error(std::string_view what) {
    std::fprintf(stderr, "velora: %s\n", terminal_safe(what).c_str());
}

void TerminalConsole::command_exited(int16_t /*code*/) {
    terminal_signals::command_over();
    clear_progress();
    show_colour(0);
    std::fflush(stdout);
}

}  // namespace velora_host
