#include <cstdio>
#include <string>

#include "kernel/dos/dos_machine.h"
#include "launcher/host_session.h"
#include "launcher/package_commands.h"
#include "launcher/session_setup.h"

namespace launcher {

namespace {

// The window's loop runs in the host's task: prompt, read a line, run it, and prompt again
// when the command has ended.
class CommandWindow {
  public:
    explicit CommandWindow(HostSession& session) : session_(session) {
        session_.shell().on_command_end = [this] { prompt(); };
    }

    void prompt() {
        for (;;) {
            platform::DosMachine& dos = platform::DosMachine::current();
            platform::DosResult<std::string> here = dos.current_directory(0);
            session_.console().print((here.ok() ? here.value() : std::string("?")) + ">");
            std::optional<std::string> line = session_.console().read_line();
            if (!line) {
                session_.console().print("\n");
                if (velora_host::TerminalConsole::take_interrupt()) {
                    continue;  // Ctrl+C at the prompt gives a new prompt
                }
                finish();
                return;
            }
            if (run_line(*line)) {
                return;  // the command runs; its end prompts again
            }
        }
    }

    bool finished() const { return finished_; }

  private:
    void finish() {
        finished_ = true;
        session_.shell().quit();
    }

    // True when a command was started.
    bool run_line(const std::string& line) {
        velora_host::TypedCommand command = velora_host::parse_command_line(line);
        std::string name = command.program;
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (name.empty()) {
            return false;
        }
        if (name == "exit") {
            finish();
            return true;
        }
        if (name == "help") {
            show_help();
            return false;
        }
        if (name == "cd" || (name.size() == 2 && name[1] == ':')) {
            change_directory(name == "cd" ? command.arguments : std::vector{command.program});
            return false;
        }
        session_.shell().run(command);
        return true;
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
            if (dos.current_drive() != platform::dos_upper(target[0])) {
                session_.console().error("Invalid drive");
            }
            return;
        }
        if (dos.change_directory(target) != platform::DosError::None) {
            session_.console().error("Invalid directory");
        }
    }

    void show_help() {
        std::string text = "Commands:\n";
        for (const PackageCommand& command : PACKAGE_COMMANDS) {
            std::string name = command.name;
            text += "  " + name + std::string(10 - name.size(), ' ') + command.summary + "\n";
        }
        text +=
            "  cd DIR    change the current directory (D: changes the drive)\n"
            "  exit      leave the command window\n";
        session_.console().print(text);
    }

    HostSession& session_;
    bool finished_ = false;
};

}  // namespace

int run_command_window(const Options& options) {
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    CommandWindow window(session);
    std::printf("Velora command window. Type help for the commands, exit to leave.\n");
    session.shell().in_host_task([&window] { window.prompt(); });
    return session.run_until([&window] { return window.finished(); }) ? 0 : 1;
}

}  // namespace launcher
