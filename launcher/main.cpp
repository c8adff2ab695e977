/*
 * Turns the command line into one action and returns that action's exit code to the shell.
 * parse_options makes all the decisions about syntax; main only dispatches on the resulting
 * action, and each handler takes what it needs from the same Options. Help is the one action
 * answered here, by show_help.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/bmp_roundtrip.h"
#include "launcher/command_help.h"
#include "launcher/desktop_command.h"
#include "launcher/dialog_viewer.h"
#include "launcher/distribution_disks.h"
#include "launcher/distribution_files.h"
#include "launcher/host_session.h"
#include "launcher/install_command.h"
#include "launcher/options.h"
#include "launcher/pickapp_command.h"
#include "launcher/report.h"
#include "launcher/run_program.h"
#include "launcher/saver_command.h"

namespace {

// An empty name prints the general usage. An unknown one is a mistake in the arguments and gives
// 2, the same code as a failed parse.
int show_help(const std::string& command) {
    if (command.empty()) {
        std::fputs(launcher::usage_text().c_str(), stdout);
        return 0;
    }
    std::optional<std::string> usage = launcher::command_usage(command);
    if (!usage) {
        launcher::report("no help for " + command + ": it is not a command (see velora --help)");
        return 2;
    }
    std::fputs(usage->c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program's own name, so index 0 is the first real argument.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<launcher::Options> options = launcher::parse_options(arguments, error);
    if (!options) {
        launcher::report(error);
        return 2;
    }
    switch (options->action) {
        case launcher::Action::Help:
            // For help, `program` holds the name of the command asked about, or nothing for a
            // plain --help.
            return show_help(options->program);
        case launcher::Action::Version:
            std::printf("velora %s\n", VELORA_VERSION);
            return 0;
        case launcher::Action::Exec:
            return launcher::run_program(*options);
        case launcher::Action::Command:
            return launcher::run_package_command(*options);
        case launcher::Action::CommandWindow:
            return launcher::run_command_window(*options);
        case launcher::Action::Dialog:
            return launcher::view_dialog(*options);
        case launcher::Action::Saver:
            return launcher::run_saver_command(*options);
        case launcher::Action::Compress:
            // Gets only the command's own arguments, as expand does below; global options such as
            // --drive do not reach it.
            return launcher::compress_files(options->arguments);
        case launcher::Action::Expand:
            return launcher::expand_files(options->arguments);
        case launcher::Action::Pickapp:
            return launcher::run_pickapp_command(*options);
        case launcher::Action::Mkdisks:
            return launcher::run_mkdisks_command(*options);
        case launcher::Action::Install:
            return launcher::run_install_command(*options);
        case launcher::Action::BmpRoundtrip:
            return launcher::run_bmp_roundtrip(*options);
        case launcher::Action::Desktop:
            return launcher::run_desktop_command(*options);
    }
    // Every case above returns, so only an action without a case gets here.
    return 0;
}
