/*
 * Answers the window class calls from the session's class table and from the class that a window
 * points to. Calls that take a class name search the table, while calls that take a window resolve
 * the handle first, so a write through a window changes its class and not just that window. Null
 * names and unknown windows give 0 or FALSE.
 */
#include <cstring>

#include "user/api/user_services.h"
#include "user/window/window_fields.h"
#include "win16/window.h"

using namespace platform::user_api;

ATOM RegisterClass(const WNDCLASS* wc) {
    return wc ? classes().register_class(*wc) : 0;
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance) {
    return class_name && classes().unregister(class_name, instance) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR class_name, WNDCLASS* wc) {
    const platform::WindowClass* cls = class_name ? classes().find(class_name, instance) : nullptr;
    if (!cls || !wc) {
        return FALSE;
    }
    wc->style = cls->style;
    wc->lpfnWndProc = reinterpret_cast<WNDPROC>(platform::ProcedureTable::as_value(cls->procedure));
    wc->cbClsExtra = cls->extra.size();
    wc->cbWndExtra = cls->window_extra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    // Both name pointers refer to strings owned by the class entry and are good only while that
    // entry is unchanged. An empty menu name is reported as null.
    wc->lpszMenuName = cls->menu_name.empty() ? nullptr : cls->menu_name.c_str();
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    const platform::Window* target = window(hwnd);
    if (!target || !buffer || size <= 0) {
        return 0;
    }
    const std::string& name = target->window_class->name;
    // One byte is kept for the terminator: "Button" with size 4 copies "But" and returns 3. The
    // check above keeps size - 1 from going negative and becoming a huge count.
    size_t count = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

LONG GetClassLong(HWND hwnd, int index) {
    const platform::Window* target = window(hwnd);
    return target ? platform::class_long(*target->window_class, index) : 0;
}

LONG SetClassLong(HWND hwnd, int index, LONG value) {
    platform::Window* target = window(hwnd);
    return target ? platform::set_class_long(*target->window_class, index, value, procedures()) : 0;
}

WORD GetClassWord(HWND hwnd, int index) {
    const platform::Window* target = window(hwnd);
    return target ? platform::class_word(*target->window_class, index) : 0;
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    platform::Window* target = window(hwnd);
    return target ? platform::set_class_word(*target->window_class, index, value) : 0;
}
