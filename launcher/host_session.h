// A session booted for a person at a terminal, with the host shell on the terminal console.
#pragma once

#include <functional>

#include "kernel/core/session.h"
#include "launcher/options.h"
#include "standins/velora/host_shell.h"
#include "standins/velora/terminal_console.h"

namespace launcher {

class HostSession {
  public:
    explicit HostSession(const platform::SessionConfig& config);

    velora_host::HostShell& shell() { return shell_; }
    velora_host::TerminalConsole& console() { return console_; }

    // Runs the session until `done` says so; false (after a report on stderr) when it came to
    // rest first, so that nothing could ever make `done` true.
    bool run_until(const std::function<bool()>& done);

  private:
    platform::Session session_;
    velora_host::TerminalConsole console_;
    velora_host::HostShell shell_;
};

// Posts a quit to the host's task: it ends a saver's run or a modal dialog there, and then the
// host's task.
void end_host_task(HostSession& session);

// Runs one of the package's commands in the current directory; its exit code.
int run_package_command(const Options& options);

// The interactive command window: a prompt with the current DOS directory, the package's
// commands, "cd" and "exit".
int run_command_window(const Options& options);

}  // namespace launcher
