/*
 * Decides whether a window is wanted and runs a session in it until the caller's condition holds,
 * the window is closed or an interrupt arrives. The program variant builds on the general one,
 * using the task's end as its condition, and prints why a run stopped early or never began.
 */
#include "launcher/display_window.h"

#include <cstdio>
#include <cstdlib>

#include "display/sdl_display.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "launcher/window_interrupt.h"

namespace launcher {

namespace {

// The screen is shown at its own size; the display scales what it must.
constexpr int window_scale = 1;

// A variable that is set but empty counts as not set, so DISPLAY="" alone asks for no window.
bool is_set(const Environment& environment, const char* name) {
    const char* value = environment(name);
    return value && *value;
}

}  // namespace

const char* process_environment(const char* name) {
    return std::getenv(name);
}

bool wants_window(bool headless, const Environment& environment) {
    return !headless && (is_set(environment, "DISPLAY") || is_set(environment, "WAYLAND_DISPLAY"));
}

std::optional<WindowEnd> run_in_window(platform::Session& session,
                                       const std::function<bool()>& finished, std::string& error) {
    auto& display = session.service<platform::display::SdlDisplay>();
    if (std::optional<std::string> failure = display.open(window_scale)) {
        error = *failure;
        return std::nullopt;
    }
    WindowInterrupt interrupt;
    bool done = false;
    // The condition is tested before the interrupt and its result kept in done, which therefore
    // stays false when the drive ends for another reason; that is how Finished is told from
    // Closed.
    display.drive([&] { return (done = finished()) || interrupt.arrived(); });
    if (interrupt.arrived()) {
        interrupt.exit();
    }
    return done ? WindowEnd::Finished : WindowEnd::Closed;
}

std::optional<WindowEnd> run_program_in_window(platform::Session& session, platform::TaskId task,
                                               const std::string& program) {
    platform::Scheduler& scheduler = session.scheduler();
    std::string error;
    std::optional<WindowEnd> end = run_in_window(
        session, [&] { return !scheduler.is_alive(task); }, error);
    if (end == WindowEnd::Closed) {
        std::fprintf(stderr, "velora: the window was closed before %s ended\n", program.c_str());
    } else if (!end) {
        std::fprintf(stderr, "velora: cannot open the window: %s\n", error.c_str());
    }
    return end;
}

}  // namespace launcher
