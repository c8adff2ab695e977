// Which window is active (a top-level window), which has the keyboard focus, and which has
// captured the mouse: one of each for the whole session, as on a single-user desktop.
//
// Activating sends WM_NCACTIVATE and WM_ACTIVATE to the window losing and the window gaining
// activation, and WM_ACTIVATEAPP to every top-level window of both tasks when the tasks differ,
// each in its own task; the default procedure then gives the newly active window the focus.
// Activating a child activates its top-level window and focuses the child.
#pragma once

#include <optional>
#include <utility>

#include "user/window/window_manager.h"

namespace platform {

class Session;

class InputFocus {
  public:
    explicit InputFocus(Session& session);

    HWND active() const { return active_; }
    HWND focus() const { return focus_; }
    HWND capture() const { return capture_; }

    HWND activate(HWND hwnd);  // returns the previously active window
    HWND set_focus(HWND hwnd);
    HWND set_capture(HWND hwnd) { return std::exchange(capture_, hwnd); }
    void release_capture() { capture_ = HWND(); }

    // A disabled window, or one inside it, loses the focus.
    void window_disabled(HWND hwnd);
    // Forgets a window that is going away; true when it was the active window.
    bool forget(HWND hwnd);
    // Activates the topmost visible, enabled top-level window other than `leaving`; none if
    // there is no such window.
    void activate_next(HWND leaving = HWND());

  private:
    bool is_inside(HWND hwnd, HWND ancestor) const;
    // No task for no window (or one that is gone).
    std::optional<TaskId> task_of(HWND hwnd) const;
    // WM_ACTIVATEAPP to each top-level window of the task, lParam's low word the other task.
    void tell_task(std::optional<TaskId> task, BOOL gaining, std::optional<TaskId> other);

    Session& session_;
    WindowManager& windows_;
    HWND active_;
    HWND focus_;
    HWND capture_;
};

}  // namespace platform
