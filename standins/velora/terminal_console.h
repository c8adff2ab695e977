// The console of a person at a Linux shell: text on stdout (colour slots as ANSI colours when
// stdout is a terminal and NO_COLOR is unset), errors on stderr one line each, a progress bar on
// stderr when it is a terminal, keys and lines from stdin, Ctrl+C (SIGTERM, SIGHUP) as the end of
// the command.
//
// Console modes are the commands' framing of their main output: the console keeps the mode and
// returns to the default colour whenever a mode is selected.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "standins/velora/console.h"
#include "standins/velora/line_editor.h"

namespace velora_host {

class TerminalConsole final : public Console {
  public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void print(std::string_view bytes) override;
    void error(std::string_view text) override;
    void set_mode(int mode) override;
    uint16_t width() override;
    void progress_start(int32_t total) override;
    void progress_step(int32_t amount) override;
    void progress_end() override;
    int16_t read_key() override;
    std::optional<std::string> read_line() override;
    // Names come from files and archives: control and colour bytes in them are shown as "?" so
    // that they cannot drive the terminal (console text and errors are shown the same way).
    std::string display_name(std::string_view text) override;
    Reaction react(uint16_t code, std::string_view payload) override;
    void protocol_error(std::string_view what) override;
    void command_exited(int16_t code) override;

    // A line typed in the command window: after `prompt` with line editing and the history in
    // `history_file` at a keyboard, else the next line of input without a prompt.
    std::optional<std::string> read_command_line(std::string_view prompt,
                                                 const std::filesystem::path& history_file);

  private:
    static std::optional<std::string> next_line();
    static void end_cancelled_line();
    void show_colour(int slot);
    void draw_progress();
    void clear_progress();

    bool colour_;
    // Whether stderr is a terminal, asked once: commands step the progress once per item.
    bool progress_bar_;
    bool keyboard_;  // stdin is a terminal
    std::unique_ptr<LineEditor> editor_;
    bool progress_shown_ = false;
    int32_t progress_total_ = 0;
    int32_t progress_done_ = 0;
    int last_drawn_percent_ = -1;
};

}  // namespace velora_host
