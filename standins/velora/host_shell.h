// The host shell: a task with a main window of class "Velora" that starts external commands
// and serves their requests over the host link, one command at a time, through a console.
//
// Requests carry no sender: the shell learns the command's link window and block from the
// handshake and attributes every later request to that command.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hostlink/wire.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/task_observer.h"
#include "standins/velora/console.h"
#include "standins/velora/console_text.h"
#include "standins/velora/request_payload.h"
#include "standins/velora/shell_support.h"
#include "standins/velora/typed_command.h"
#include "win16.h"

namespace velora_host {

class HostShell final : public platform::TaskObserver {
  public:
    // Starts the host's task ("VELORA.EXE"); its window exists once that task has run.
    HostShell(platform::Scheduler& scheduler, Console& console);
    ~HostShell() override;
    HostShell(const HostShell&) = delete;
    HostShell& operator=(const HostShell&) = delete;

    HWND window() const { return window_; }

    // The shell loads VELLIB for its window, as the real shell does (call before the session
    // first runs the shell's task).
    void use_shell_support() { shell_support_wanted_ = true; }
    ShellSupport& shell_support() { return shell_support_; }

    // Starts the command's program (PROGRAM.EXE found along the PATH) from the host's task, so
    // that it inherits the host's current directory. `tail` replaces the command tail, which is
    // otherwise the host window's handle in decimal.
    void run(TypedCommand command, std::optional<std::string> tail = std::nullopt);
    // Queues `work` to run in the host's task.
    void in_host_task(std::function<void()> work);
    bool command_running() const { return running_; }
    // The code the command reported at its exit, or else the code its task ended with.
    // 1 when the command could not be started.
    int exit_code() const;
    std::optional<int16_t> reported_exit() const { return reported_exit_; }

    // Called in the host's task after a command has ended (also when it could not start).
    std::function<void()> on_command_end;
    // Ends the host's task.
    void quit();

    void task_ended(platform::TaskId task, std::vector<platform::Leak>& leaks) override;

  private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    int body();
    void start_command(TypedCommand command, std::optional<std::string> tail);
    void run_queued_work();
    void command_ended();
    void serve(uint16_t code, LPARAM lparam);
    void answer(uint16_t code, Block block);
    void answer_unused(uint16_t code, Block block);
    bool arguments_unusable() const;
    void reply(WPARAM code);

    platform::Scheduler& scheduler_;
    Console& console_;
    HWND window_;
    std::deque<std::function<void()>> work_;
    TypedCommand command_;
    bool running_ = false;
    platform::TaskId command_task_ = 0;
    std::optional<int16_t> reported_exit_;
    HWND link_;
    HGLOBAL link_block_;
    std::vector<std::string> listed_files_;
    bool shell_support_wanted_ = false;
    ShellSupport shell_support_;
};

}  // namespace velora_host
