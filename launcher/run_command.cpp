/*
 * Runs one package command in a single host session, once with the arguments as typed or, for a
 * command that takes a file, once for each argument list from runs_per_file. The runs go in order
 * and a failed one does not stop the rest, but a terminal signal does.
 */
#include "launcher/host_paths.h"
#include "launcher/host_session.h"
#include "launcher/package_commands.h"
#include "launcher/report.h"
#include "launcher/session_setup.h"
#include "standins/velora/terminal_signals.h"

namespace launcher {

namespace {

// One run of the command in the session; its exit code.
int run_once(HostSession& session, const velora_host::TypedCommand& command) {
    bool ended = false;
    // Set before the command is started, so that an end during that call is noticed as well.
    session.shell().on_command_end = [&ended] { ended = true; };
    session.shell().run(command);
    if (!session.run_until([&ended] { return ended; })) {
        return 1;
    }
    // Keeps the low byte, which is what a process exit status can carry: 0x0102 becomes 2.
    return session.shell().exit_code() & 0xFF;
}

}  // namespace

int run_package_command(const Options& options) {
    const PackageCommand* info = find_package_command(options.program);
    bool file_argument = info && info->file_argument;
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    // Changes the configuration, so it has to come before the session is built from it.
    if (file_argument) {
        map_outside_folders(*config, options.arguments);
    }
    HostSession session(*config);
    std::vector<std::vector<std::string>> runs =
        file_argument ? runs_per_file(options.arguments)
                      : std::vector<std::vector<std::string>>{options.arguments};
    int status = 0;
    for (const std::vector<std::string>& arguments : runs) {
        velora_host::TypedCommand command =
            velora_host::command_from_tokens(options.program, arguments);
        std::vector<std::string> unreachable;
        if (file_argument) {
            unreachable = convert_host_paths(command);
        }
        for (const std::string& path : unreachable) {
            report("cannot reach " + path + ": there is no such file or folder");
        }
        int code = unreachable.empty() ? run_once(session, command) : 1;
        if (int signal_number = velora_host::terminal_signals::received()) {
            // The shell convention for a signal: SIGINT, number 2, gives 130.
            return 128 + signal_number;
        }
        // The first failure is kept: codes 0, 3 and 1 give 3.
        if (status == 0) {
            status = code;
        }
    }
    return status;
}

}  // namespace launcher
