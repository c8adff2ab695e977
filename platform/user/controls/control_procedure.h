// The window procedure of a control class: it makes the control's state on WM_NCCREATE with the
// class's factory, hands every message to it, and retires it after WM_NCDESTROY.
#pragma once

#include <memory>

#include "kernel/core/session.h"
#include "user/controls/control_states.h"
#include "win16/message.h"
#include "win16/window.h"

namespace platform {

using ControlFactory = std::unique_ptr<Control> (*)(HWND hwnd, const CREATESTRUCT& create);

template <ControlFactory make>
LRESULT control_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ControlStates& states = Session::current().service<ControlStates>();
    if (message == WM_NCCREATE && lparam) {
        states.attach(hwnd, make(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lparam)));
    }
    Control* control = states.find(hwnd);
    if (!control) {
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    states.enter();
    LRESULT result = control->handle(message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        states.retire(hwnd);
    }
    states.leave();
    return result;
}

template <typename ControlType>
std::unique_ptr<Control> make_control(HWND hwnd, const CREATESTRUCT& create) {
    return std::make_unique<ControlType>(hwnd, create);
}

}  // namespace platform
