/*
 * Runs an interactive command prompt inside a host session and turns the way it ends into an exit
 * status. run_command_window() builds the session and puts the first prompt() into the host's
 * task. prompt() reads lines and handles exit, help, cd and drive changes itself, looping until a
 * line starts a command in the shell; it then returns, and the shell's on_command_end callback
 * calls it again once that command is over. finish() sets the flag and status that the outer
 * run_until() waits for and asks the shell to quit.
 */
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>

#include "kernel/core/windows_directory.h"
#include "kernel/dos/dos_machine.h"
#include "launcher/command_help.h"
#include "launcher/host_session.h"
#include "launcher/package_commands.h"
#include "launcher/session_setup.h"
#include "standins/velora/terminal_signals.h"

namespace launcher {

namespace {

// The window's loop runs in the host's task: prompt, read a line, run it, and prompt again
// when the command has ended.
class CommandWindow {
  public:
    // The callback is what continues the loop: prompt() returns as soon as a command is running,
    // and without this hook no further line would be read. It captures `this`, so the window must
    // stay in place while commands can still end.
    CommandWindow(HostSession& session, std::filesystem::path history_file)
        : session_(session), history_file_(std::move(history_file)) {
        session_.shell().on_command_end = [this] { prompt(); };
    }

    void prompt() {
        // Ctrl+C ends only the command; SIGTERM and SIGHUP end the window after it.
        if (int signal_number = velora_host::terminal_signals::received();
            signal_number != 0 && signal_number != SIGINT) {
            // The status is 128 plus the signal number, as shells report it, so SIGTERM (15) gives
            // 143.
            finish(128 + signal_number);
            return;
        }
        for (;;) {
            platform::DosMachine& dos = platform::DosMachine::current();
            platform::DosResult<std::string> here = dos.current_directory(0);
            std::optional<std::string> line = session_.console().read_command_line(
                (here.ok() ? here.value() : std::string("?")) + ">", history_file_);
            // No line means an interrupt, another signal or the end of input, and the signal
            // number decides which: SIGINT loops, another signal ends the window with 128 plus its
            // number, and 0, the end of input, ends it with status 0.
            if (!line) {
                int signal_number = velora_host::terminal_signals::take();
                velora_host::terminal_signals::command_over();
                if (signal_number == SIGINT) {
                    session_.console().print("\n");
                    continue;  // Ctrl+C at the prompt gives a new prompt
                }
                if (isatty(STDIN_FILENO)) {
                    session_.console().print("\n");
                }
                finish(signal_number ? 128 + signal_number : 0);
                return;
            }
            // True also covers a valid exit, where finish() has already run and no further prompt
            // may appear.
            if (run_line(*line)) {
                return;  // the command runs; its end prompts again
            }
        }
    }

    bool finished() const { return finished_; }
    int exit_status() const { return exit_status_; }

  private:
    void finish(int status) {
        finished_ = true;
        exit_status_ = status;
        session_.shell().quit();
    }

    // True when a command was started.
    bool run_line(const std::string& line) {
        velora_host::TypedCommand command = velora_host::parse_command_line(line);
        std::string name = command.program;
        // Only this copy is lowered, so EXIT and Exit match the built-in names while the shell
        // receives the command as it was parsed.
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (name.empty()) {
            return false;
        }
        if (name == "exit") {
            return leave(command.arguments);
        }
        if (name == "help") {
            show_help(command.arguments);
            return false;
        }
        // A two-character name ending in a colon, such as D:, is itself the argument, so it is
        // wrapped in a list and takes the drive branch of change_directory().
        if (name == "cd" || (name.size() == 2 && name[1] == ':')) {
            change_directory(name == "cd" ? command.arguments : std::vector{command.program});
            return false;
        }
        session_.shell().run(command);
        return true;
    }

    // "exit" and "exit N": the window ends with status N (0 unless told).
    bool leave(const std::vector<std::string>& arguments) {
        int status = 0;
        if (arguments.size() > 1 ||
            (arguments.size() == 1 && !parse_status(arguments[0], status))) {
            session_.console().error("Usage: exit [STATUS], STATUS a number from 0 to 255");
            return false;
        }
        finish(status);
        return true;
    }

    // The whole text must be a number: "12x" stops before the end, empty text and overflow report
    // a failure, and "300" or "-1" parse but miss the range. `status` may then hold the rejected
    // number, so it counts only when the result is true.
    static bool parse_status(const std::string& text, int& status) {
        auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), status);
        return failure == std::errc() && end == text.data() + text.size() && status >= 0 &&
               status <= 255;
    }

    void change_directory(const std::vector<std::string>& arguments) {
        if (arguments.size() != 1) {
            session_.console().error("Usage: cd DIRECTORY");
            return;
        }
        platform::DosMachine& dos = platform::DosMachine::current();
        const std::string& target = arguments[0];
        if (target.size() == 2 && target[1] == ':') {
            dos.select_drive(platform::dos_upper(target[0]));
            // Success is judged by reading the current drive back and comparing it with the
            // requested letter.
            if (dos.current_drive() != platform::dos_upper(target[0])) {
                session_.console().error("Invalid drive");
            }
            return;
        }
        if (dos.change_directory(target) != platform::DosError::None) {
            session_.console().error("Invalid directory");
        }
    }

    // "help" lists the commands; "help COMMAND" shows one command's usage.
    void show_help(const std::vector<std::string>& arguments) {
        std::optional<std::string> usage;
        const PackageCommand* command =
            arguments.size() == 1 ? find_package_command(velora_host::unquoted(arguments[0]))
                                  : nullptr;
        if (command) {
            usage = command_usage(command->name);
        }
        if (usage) {
            session_.console().print(*usage);
            return;
        }
        std::string text = "Commands:\n" + command_list(10);
        text +=
            "  help CMD  how to use one of the commands\n"
            "  cd DIR    change the current directory (D: changes the drive)\n"
            "  exit [N]  leave the command window (with exit status N)\n";
        session_.console().print(text);
    }

    HostSession& session_;
    std::filesystem::path history_file_;
    bool finished_ = false;
    int exit_status_ = 0;
};

}  // namespace

int run_command_window(const Options& options) {
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    CommandWindow window(session, platform::windows_directory_host(*config) / "VELORA.HIS");
    if (isatty(STDIN_FILENO)) {
        std::printf("Velora command window. Type help for the commands, exit to leave.\n");
    }
    session.shell().in_host_task([&window] { window.prompt(); });
    // When run_until() returns false, the window's own status is not used and the result is 1.
    return session.run_until([&window] { return window.finished(); }) ? window.exit_status() : 1;
}

}  // namespace launcher
