/*
 * Carries out the scroll bar functions that take a window and a bar code, by finding the
 * ScrollBarControl behind the pair and passing the call on to it.
 */
#include "kernel/core/session.h"
#include "user/controls/control_states.h"
#include "user/controls/scroll_bar_control.h"
#include "win16/controls.h"

namespace {

// The scroll bar control itself for SB_CTL, a window's own bar for SB_HORZ and SB_VERT.
platform::ScrollBarControl* bar_of(HWND hwnd, int bar) {
    auto& states = platform::Session::current().service<platform::ControlStates>();
    HWND control = bar == SB_CTL ? hwnd : states.window_bar(hwnd, bar);
    // The cast gives null when the control found is not a scroll bar, so each caller has to test
    // the result before using it.
    return dynamic_cast<platform::ScrollBarControl*>(states.find(control));
}

}  // namespace

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
    platform::ScrollBarControl* control = bar_of(hwnd, bar);
    return control ? control->set_position(position, redraw != FALSE) : 0;
}

int GetScrollPos(HWND hwnd, int bar) {
    platform::ScrollBarControl* control = bar_of(hwnd, bar);
    return control ? control->position() : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    if (platform::ScrollBarControl* control = bar_of(hwnd, bar)) {
        control->set_range(minimum, maximum, redraw != FALSE);
    }
}

void GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    platform::ScrollBarControl* control = bar_of(hwnd, bar);
    // Either pointer may be null when the caller wants only one end. Without a bar, the ends asked
    // for are 0.
    if (minimum) {
        *minimum = control ? control->minimum() : 0;
    }
    if (maximum) {
        *maximum = control ? control->maximum() : 0;
    }
}
