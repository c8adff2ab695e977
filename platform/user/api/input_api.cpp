/*
 * Gives programs the state of keyboard, mouse and focus. Keys, double-click time and cursor
 * position come from SystemInput; focus, activation and capture come from InputFocus.
 */
#include "user/api/user_services.h"
#include "user/input/input_focus.h"
#include "user/input/system_input.h"
#include "win16/input.h"

using namespace platform::user_api;

namespace {

platform::InputFocus& focus() {
    return session().service<platform::InputFocus>();
}
platform::SystemInput& input() {
    return session().service<platform::SystemInput>();
}

}  // namespace

int16_t GetKeyState(int virtual_key) {
    // Reads the same key state that TranslateMessage uses, while GetAsyncKeyState reads a separate
    // record.
    return input().keys().reported(virtual_key);
}

int16_t GetAsyncKeyState(int virtual_key) {
    return input().async_keys().read(virtual_key);
}

UINT GetDoubleClickTime() {
    return input().double_clicks().time();
}

void SetDoubleClickTime(UINT milliseconds) {
    input().double_clicks().set_time(milliseconds);
}

HWND SetFocus(HWND hwnd) {
    return focus().set_focus(hwnd);
}

HWND GetFocus() {
    return focus().focus();
}

HWND SetActiveWindow(HWND hwnd) {
    return hwnd ? focus().activate(hwnd) : HWND();
}

HWND GetActiveWindow() {
    return focus().active();
}

HWND SetCapture(HWND hwnd) {
    // An unknown window is turned away here, so the present capture is kept.
    return window(hwnd) ? focus().set_capture(hwnd) : HWND();
}

void ReleaseCapture() {
    focus().release_capture();
}

HWND GetCapture() {
    return focus().capture();
}

void GetCursorPos(POINT* point) {
    if (point) {
        *point = input().cursor();
    }
}

void SetCursorPos(int x, int y) {
    // Goes in as a mouse move, so the position changes by the same entry as mouse input.
    input().mouse(WM_MOUSEMOVE, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
}
