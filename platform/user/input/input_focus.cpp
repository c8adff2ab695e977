/*
 * Moves activation and focus by storing the new handle first and sending the messages afterwards.
 * Handlers run inside those sends and may destroy windows or call back in here, so windows are
 * looked up and the stored state compared again between steps. activate and set_focus call each
 * other: focusing a window outside the active one activates its top-level window, and activating a
 * child ends by focusing it.
 */
#include "user/input/input_focus.h"

#include "kernel/core/session.h"
#include "user/message/message_system.h"
#include "user/window/window_position.h"
#include "win16/input.h"
#include "win16/message.h"

namespace platform {

InputFocus::InputFocus(Session& session)
    : session_(session), windows_(session.service<WindowManager>()) {}

// The window losing activation hears first (WM_NCACTIVATE, WM_ACTIVATE), then, when the tasks
// differ, every top-level window of the task losing and of the task gaining activation
// (WM_ACTIVATEAPP), then the new window comes to the top and hears WM_NCACTIVATE and WM_ACTIVATE.
HWND InputFocus::activate(HWND hwnd) {
    HWND target = windows_.top_level_of(hwnd);
    // A null handle goes on and deactivates the current window; a handle without a top-level
    // window changes nothing.
    if (hwnd && !target) {
        return HWND();
    }
    HWND previous = active_;
    MessageSystem& messages = session_.service<MessageSystem>();
    if (target != previous) {
        // Stored before any message goes out, so a handler that activates the same target again
        // skips this block instead of recursing.
        active_ = target;
        std::optional<TaskId> losing = task_of(previous);
        if (windows_.find(previous)) {
            messages.send(previous, WM_NCACTIVATE, FALSE, 0);
            messages.send(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(target.value(), 0));
        }
        std::optional<TaskId> gaining = task_of(target);
        if (losing != gaining) {
            tell_task(losing, FALSE, gaining);
            tell_task(gaining, TRUE, losing);
        }
        // SWP_NOACTIVATE keeps raising the window from activating it a second time.
        if (windows_.find(target)) {
            set_window_pos(session_, target, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        if (const Window* window = windows_.find(target)) {
            LPARAM minimised = window->iconic() ? 1 : 0;
            messages.send(target, WM_NCACTIVATE, TRUE, 0);
            messages.send(target, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(previous.value(), minimised));
        } else {
            set_focus(HWND());
        }
    }
    // Also reached when the target was active already, which is how the focus moves to a child of
    // the active window. Skipped if a handler has activated another window meanwhile.
    if (hwnd != target && active_ == target) {
        set_focus(hwnd);
    }
    return previous;
}

std::optional<TaskId> InputFocus::task_of(HWND hwnd) const {
    const Window* window = windows_.find(hwnd);
    return window ? std::optional(window->task) : std::nullopt;
}

void InputFocus::tell_task(std::optional<TaskId> task, BOOL gaining, std::optional<TaskId> other) {
    if (!task) {
        return;
    }
    MessageSystem& messages = session_.service<MessageSystem>();
    for (HWND hwnd : windows_.top_level()) {
        if (task_of(hwnd) == task) {
            messages.send(hwnd, WM_ACTIVATEAPP, static_cast<WPARAM>(gaining),
                          MAKELPARAM(static_cast<WORD>(other.value_or(0)), 0));
        }
    }
}

HWND InputFocus::set_focus(HWND hwnd) {
    if (hwnd && !windows_.find(hwnd)) {
        return HWND();
    }
    HWND original = focus_;
    if (hwnd == focus_) {
        return original;
    }
    // Activation may already give hwnd the focus through a nested call; previous then equals hwnd
    // below, and neither message is sent twice.
    if (hwnd && windows_.top_level_of(hwnd) != active_) {
        activate(windows_.top_level_of(hwnd));
    }
    HWND previous = std::exchange(focus_, hwnd);
    MessageSystem& messages = session_.service<MessageSystem>();
    if (previous != hwnd && windows_.find(previous)) {
        messages.send(previous, WM_KILLFOCUS, hwnd.value(), 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus on, in which case hwnd must not be told
    // that it has it.
    if (hwnd && focus_ == hwnd && previous != hwnd) {
        messages.send(hwnd, WM_SETFOCUS, previous.value(), 0);
    }
    // Not previous, which may be a window that held the focus just during the activation above.
    return original;
}

bool InputFocus::is_inside(HWND hwnd, HWND ancestor) const {
    // The walk starts at hwnd itself, so a window counts as inside itself; window_disabled depends
    // on that.
    for (const Window* window = windows_.find(hwnd); window;
         window = windows_.find(window->parent)) {
        if (window->handle == ancestor) {
            return true;
        }
    }
    return false;
}

void InputFocus::window_disabled(HWND hwnd) {
    if (focus_ && is_inside(focus_, hwnd)) {
        set_focus(HWND());
    }
}

bool InputFocus::forget(HWND hwnd) {
    if (capture_ == hwnd) {
        capture_ = HWND();
    }
    if (focus_ == hwnd) {
        focus_ = HWND();
    }
    if (active_ != hwnd) {
        return false;
    }
    active_ = HWND();
    return true;
}

void InputFocus::activate_next(HWND leaving) {
    for (HWND candidate : windows_.top_level()) {
        const Window* window = windows_.find(candidate);
        if (candidate != leaving && window->visible() && window->enabled() && !window->destroying) {
            activate(candidate);
            return;
        }
    }
    // Without a candidate this deactivates the current window; if forget has already cleared it,
    // nothing is sent.
    activate(HWND());
}

}  // namespace platform
