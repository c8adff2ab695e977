// The launcher's real window: where a display is available, the session's screen is shown in an
// SDL2 window that takes the user's keyboard and mouse, and closing the window ends the session.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kernel/core/leak_report.h"

namespace platform {
class Session;
}

namespace launcher {

// Looks up an environment variable; null when it is not set.
using Environment = std::function<const char*(const char*)>;
const char* process_environment(const char* name);

// A window is wanted when DISPLAY or WAYLAND_DISPLAY names a display and --headless was not given.
bool wants_window(bool headless, const Environment& environment);

enum class WindowEnd { Finished, Closed };

// Opens the window and runs the session with it until `finished` is true, or the user closes the
// window, which ends every task. Nothing, with the reason in `error`, when no window can be opened.
std::optional<WindowEnd> run_in_window(platform::Session& session,
                                       const std::function<bool()>& finished, std::string& error);

// The same for the launcher's one program: until its task ends. Says on stderr when the window was
// closed first, and when no window could be opened (the caller then ends: a program asked to run
// in a window never runs unseen).
std::optional<WindowEnd> run_program_in_window(platform::Session& session, platform::TaskId task,
                                               const std::string& program);

}  // namespace launcher
