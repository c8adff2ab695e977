/*
 * Reads and changes a window's text by sending it messages, so its own procedure decides the
 * answer, while its long and word values are reached directly through the Window. An unknown
 * window gives 0 for those values. CallWindowProc passes a message to a procedure once the table
 * has accepted it.
 */
#include "user/api/user_services.h"
#include "user/procedure/procedure_call.h"
#include "user/window/window_fields.h"
#include "win16/message.h"
#include "win16/window.h"

using namespace platform::user_api;

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    // Leaves an empty string for the caller even if the window's procedure writes nothing.
    buffer[0] = '\0';
    return static_cast<int>(messages().send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                            reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(messages().send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    // A null text is sent as an empty string, so the receiver gets a valid pointer.
    messages().send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

LONG GetWindowLong(HWND hwnd, int index) {
    const platform::Window* target = window(hwnd);
    return target ? platform::window_long(*target, index) : 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    platform::Window* target = window(hwnd);
    return target ? platform::set_window_long(*target, index, value, procedures()) : 0;
}

WORD GetWindowWord(HWND hwnd, int index) {
    const platform::Window* target = window(hwnd);
    return target ? platform::window_word(*target, index, windows()) : 0;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    platform::Window* target = window(hwnd);
    return target ? platform::set_window_word(*target, index, value) : 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    platform::ProcToken token = procedures().accept(reinterpret_cast<FARPROC>(proc));
    return token ? platform::call_window_procedure(token, hwnd, message, wparam, lparam) : 0;
}
