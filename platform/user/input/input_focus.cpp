#include "user/input/input_focus.h"

#include "kernel/core/session.h"
#include "user/message/message_system.h"
#include "win16/input.h"
#include "win16/message.h"

namespace platform {

InputFocus::InputFocus(Session& session)
    : session_(session), windows_(session.service<WindowManager>()) {}

HWND InputFocus::activate(HWND hwnd) {
    HWND target = windows_.top_level_of(hwnd);
    if (hwnd && !target) {
        return HWND();
    }
    HWND previous = active_;
    MessageSystem& messages = session_.service<MessageSystem>();
    if (target != previous) {
        active_ = target;
        if (windows_.find(previous)) {
            messages.send(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(target.value(), 0));
        }
        if (const Window* window = windows_.find(target)) {
            windows_.bring_to_top(target);
            messages.send(target, WM_ACTIVATE, WA_ACTIVE,
                          MAKELPARAM(previous.value(), window->iconic() ? 1 : 0));
        } else {
            set_focus(HWND());
        }
    }
    if (hwnd != target && active_ == target) {
        set_focus(hwnd);
    }
    return previous;
}

HWND InputFocus::set_focus(HWND hwnd) {
    if (hwnd && !windows_.find(hwnd)) {
        return HWND();
    }
    HWND original = focus_;
    if (hwnd == focus_) {
        return original;
    }
    if (hwnd && windows_.top_level_of(hwnd) != active_) {
        activate(windows_.top_level_of(hwnd));
    }
    HWND previous = std::exchange(focus_, hwnd);
    MessageSystem& messages = session_.service<MessageSystem>();
    if (previous != hwnd && windows_.find(previous)) {
        messages.send(previous, WM_KILLFOCUS, hwnd.value(), 0);
    }
    if (hwnd && focus_ == hwnd && previous != hwnd) {
        messages.send(hwnd, WM_SETFOCUS, previous.value(), 0);
    }
    return original;
}

bool InputFocus::is_inside(HWND hwnd, HWND ancestor) const {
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
    activate(HWND());
}

}  // namespace platform
