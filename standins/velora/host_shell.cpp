/*
 * Runs external commands from inside a task of its own, one at a time. Callers only queue work;
 * the task's message loop takes it out, so each launch happens in that task. The scheduler reports
 * the end of a command through task_ended(), which posts it to the same window, and
 * command_ended() then marks the shell idle and tells the owner.
 */
#include "standins/velora/host_shell.h"

#include <map>

#include "kernel/core/session.h"
#include "kernel/modules/module_registry.h"

namespace velora_host {

namespace {

constexpr UINT WM_RUN_WORK = WM_USER + 1;
constexpr UINT WM_COMMAND_ENDED = WM_USER + 2;

// The shells of the running session by their main window; the window procedure finds its
// shell here.
std::map<uint16_t, HostShell*>& shells() {
    static std::map<uint16_t, HostShell*> by_window;
    return by_window;
}

// "tocrlf" and "TOCRLF.EXE" both name TOCRLF.EXE.
std::string program_file(std::string_view program) {
    std::string file(program);
    // A dot anywhere in the name keeps it as typed; "tocrlf" becomes "tocrlf.EXE".
    if (file.find('.') == std::string::npos) {
        file += ".EXE";
    }
    return file;
}

}  // namespace

HostShell::HostShell(platform::Scheduler& scheduler, Console& console)
    : scheduler_(scheduler), console_(console) {
    // Observing starts before the task does, so no end of a task started from here on is missed.
    scheduler_.add_observer(this);
    scheduler_.start({"VELORA.EXE", [this] { return body(); }});
}

HostShell::~HostShell() {
    scheduler_.remove_observer(this);
    // A pointer left in the map would lead the window procedure to a destroyed shell.
    shells().erase(window_.value());
}

int HostShell::body() {
    WNDCLASS host_class{};
    host_class.lpfnWndProc = procedure;
    host_class.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    host_class.lpszClassName = "Velora";
    RegisterClass(&host_class);
    window_ = CreateWindow("Velora", "Velora", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, HWND(), HMENU(),
                           HINSTANCE(), nullptr);
    // Messages sent while CreateWindow was still running found no shell and went to DefWindowProc.
    shells()[window_.value()] = this;
    if (shell_support_wanted_) {
        shell_support_.start(window_);
    }
    // in_host_task() posts nothing while there is no window, so work queued earlier is picked up
    // here.
    run_queued_work();
    MSG message;
    while (GetMessage(&message, HWND(), 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    shell_support_.stop();
    return 0;
}

LRESULT HostShell::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto found = shells().find(window.value());
    HostShell* shell = found == shells().end() ? nullptr : found->second;
    if (shell) {
        switch (message) {
            case WM_HOSTLINK:
                shell->serve(static_cast<uint16_t>(wparam), lparam);
                return 0;
            case WM_RUN_WORK:
                shell->run_queued_work();
                return 0;
            case WM_COMMAND_ENDED:
                shell->command_ended();
                return 0;
            case WM_TIMER:
                if (wparam == ShellSupport::TIMER_ID) {
                    shell->shell_support_.tick();
                    return 0;
                }
                break;
            case WM_DESTROY:
                // stop() runs again after the loop in body(), so it has to bear a second call.
                shell->shell_support_.stop();
                PostQuitMessage(0);
                return 0;
            default:
                break;
        }
    }
    return DefWindowProc(window, message, wparam, lparam);
}

void HostShell::run(TypedCommand command, std::optional<std::string> tail) {
    in_host_task([this, command = std::move(command), tail = std::move(tail)] {
        start_command(command, tail);
    });
}

void HostShell::in_host_task(std::function<void()> work) {
    work_.push_back(std::move(work));
    if (window_) {
        PostMessage(window_, WM_RUN_WORK, 0, 0);
    }
}

void HostShell::run_queued_work() {
    // One message drains the whole queue; the messages posted for the other items then find it
    // empty.
    while (!work_.empty()) {
        // The item leaves the queue before it runs, so work that queues more or drains the queue
        // itself cannot meet it again.
        std::function<void()> work = std::move(work_.front());
        work_.pop_front();
        work();
    }
}

void HostShell::quit() {
    if (window_) {
        PostMessage(window_, WM_CLOSE, 0, 0);
    }
}

void HostShell::start_command(TypedCommand command, std::optional<std::string> tail) {
    // A refused command leaves the running one's state untouched and does not call on_command_end.
    if (running_) {
        console_.error("A command is still running");
        return;
    }
    command_ = std::move(command);
    // What the previous command reported and linked is dropped, so that it is not taken for the
    // new one's.
    reported_exit_.reset();
    link_ = HWND();
    link_block_ = HGLOBAL();
    listed_files_.clear();

    auto& modules = platform::Session::current().service<platform::ModuleRegistry>();
    uint16_t error = 0;
    std::optional<platform::LocatedFile> file =
        modules.locate(program_file(command_.program), error);
    uint16_t started =
        file ? modules.start_program(
                   {*file, tail.value_or(std::to_string(window_.value())), SW_SHOWNORMAL, {}})
             : 0;
    // Launch results below 32 are error codes; a file that was not located gives 0 and ends here
    // too.
    if (started < 32) {
        console_.error("Bad command or file name");
        command_task_ = 0;
        if (on_command_end) {
            on_command_end();
        }
        return;
    }
    // The command runs until it first waits before the launch returns; it may be over already.
    command_task_ = modules.task_of(HINSTANCE(started));
    running_ = true;
    // A command that ended inside start_program() met task_ended() while running_ was still false,
    // so nothing was posted for it. Without this check the shell would stay busy.
    if (!scheduler_.is_alive(command_task_)) {
        command_ended();
    }
}

int HostShell::exit_code() const {
    if (reported_exit_) {
        return *reported_exit_;
    }
    // Task 0, left by a failed launch, and a task with no recorded end both give 1.
    const platform::TaskEnd* end = command_task_ ? scheduler_.end_of(command_task_) : nullptr;
    return end ? end->exit_code : 1;
}

void HostShell::task_ended(platform::TaskId task, std::vector<platform::Leak>& /*leaks*/) {
    // Without its window (a test destroyed it) the shell notes the end at once.
    if (running_ && task == command_task_ && !PostMessage(window_, WM_COMMAND_ENDED, 0, 0)) {
        command_ended();
    }
}

void HostShell::command_ended() {
    // Cleared before the callback, which therefore already sees an idle shell.
    running_ = false;
    if (on_command_end) {
        on_command_end();
    }
}

}  // namespace velora_host
