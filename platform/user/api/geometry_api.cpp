/*
 * Reads and changes where windows are and whether they are shown or enabled. Queries resolve the
 * handle and, for an unknown window, return FALSE or leave the caller's structure untouched. Moves
 * and order changes go through set_window_pos and show states through show_window, while
 * EnableWindow does its own work on the style.
 */
#include "user/api/user_services.h"
#include "user/input/input_focus.h"
#include "user/window/show_state.h"
#include "user/window/system_metrics.h"
#include "user/window/window_geometry.h"
#include "user/window/window_position.h"
#include "win16/message.h"
#include "win16/window.h"

using namespace platform::user_api;

void GetWindowRect(HWND hwnd, RECT* rect) {
    const platform::Window* target = window(hwnd);
    if (target && rect) {
        *rect = platform::screen_rect(windows(), *target);
    }
}

void GetClientRect(HWND hwnd, RECT* rect) {
    const platform::Window* target = window(hwnd);
    if (target && rect) {
        *rect = platform::client_area(*target);
    }
}

void ClientToScreen(HWND hwnd, POINT* point) {
    const platform::Window* target = window(hwnd);
    if (target && point) {
        POINT origin = platform::client_origin(windows(), *target);
        // The sum is cut to 16 bits and wraps: 32760 + 10 becomes -32766. ScreenToClient wraps the
        // same way, so it still gets 32760 back.
        point->x = static_cast<int16_t>(point->x + origin.x);
        point->y = static_cast<int16_t>(point->y + origin.y);
    }
}

void ScreenToClient(HWND hwnd, POINT* point) {
    const platform::Window* target = window(hwnd);
    if (target && point) {
        POINT origin = platform::client_origin(windows(), *target);
        point->x = static_cast<int16_t>(point->x - origin.x);
        point->y = static_cast<int16_t>(point->y - origin.y);
    }
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // SWP_NOZORDER makes the empty insert-after handle below meaningless, so a move keeps the
    // window's place in the order.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return platform::set_window_pos(session(), hwnd, HWND(), x, y, width, height, flags) ? TRUE
                                                                                         : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags) {
    return platform::set_window_pos(session(), hwnd, insert_after, x, y, width, height, flags)
               ? TRUE
               : FALSE;
}

int GetSystemMetrics(int index) {
    return platform::system_metric(index);
}

HWND WindowFromPoint(POINT point) {
    return platform::window_at(windows(), point);
}

BOOL ShowWindow(HWND hwnd, int command) {
    return platform::show_window(session(), hwnd, command) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const platform::Window* target = window(hwnd);
    return target && target->visible() ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const platform::Window* target = window(hwnd);
    return target && target->iconic() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const platform::Window* target = window(hwnd);
    return target && target->zoomed() ? TRUE : FALSE;
}

BOOL OpenIcon(HWND hwnd) {
    // Only a minimized window is asked, and its procedure can refuse by answering 0. DefWindowProc
    // answers TRUE.
    if (!IsIconic(hwnd) || !messages().send(hwnd, WM_QUERYOPEN, 0, 0)) {
        return FALSE;
    }
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

void BringWindowToTop(HWND hwnd) {
    // The zero position and size are ignored because of the flags, so only the order changes and
    // the active window stays active.
    platform::set_window_pos(session(), hwnd, HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    platform::Window* target = window(hwnd);
    if (!target) {
        return FALSE;
    }
    // Kept for the return value, which tells the state before the call: TRUE if the window was
    // disabled.
    bool was_disabled = !target->enabled();
    // Equal sides mean the window is already in the requested state, so no message is sent.
    // Disabling a disabled window compares true with true and returns TRUE. This test also makes
    // the toggle below go the right way.
    if (was_disabled == !enable) {
        return was_disabled ? TRUE : FALSE;
    }
    target->style ^= WS_DISABLED;
    // The style is changed before InputFocus and the window are told, so both find the new state.
    // The focus is dealt with before the program's WM_ENABLE handler runs.
    if (!enable) {
        session().service<platform::InputFocus>().window_disabled(hwnd);
    }
    messages().send(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const platform::Window* target = window(hwnd);
    return target && target->enabled() ? TRUE : FALSE;
}
