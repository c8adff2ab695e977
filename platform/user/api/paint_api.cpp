/*
 * Connects the painting calls to the painter, which handles invalid areas and the BeginPaint and
 * EndPaint pair, and to a separate source that hands out and takes back device contexts. For
 * contexts, a null window is replaced by the desktop window on getting and on releasing alike, so
 * both sides name the same window.
 */
#include "user/api/user_services.h"
#include "user/paint/window_dc_provider.h"
#include "user/window/window_geometry.h"
#include "win16/paint.h"

using namespace platform::user_api;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    painter().invalidate(hwnd, rect, erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    painter().validate(hwnd, rect);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    const platform::Window* target = window(hwnd);
    // An unknown window and one with nothing to repaint look the same to the caller: FALSE and an
    // all-zero rectangle.
    if (!target || target->update.empty()) {
        if (rect) {
            *rect = RECT{};
        }
        return FALSE;
    }
    if (rect) {
        *rect = target->update.bounds();
    }
    return TRUE;
}

void UpdateWindow(HWND hwnd) {
    painter().update_now(hwnd);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    PAINTSTRUCT ignored;
    return painter().begin(hwnd, paint ? *paint : ignored);
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    // end takes a reference, so a null paint has to stop here.
    if (paint) {
        painter().end(hwnd, *paint);
    }
}

// A null window asks for the whole screen, which is the desktop window's client area.
HDC GetDC(HWND hwnd) {
    HWND target_handle = hwnd ? hwnd : windows().desktop();
    const platform::Window* target = window(target_handle);
    if (!target) {
        return HDC();
    }
    return session().service<platform::WindowDcSource>().get(target_handle,
                                                             platform::client_area(*target));
}

HDC GetWindowDC(HWND hwnd) {
    return session().service<platform::WindowDcSource>().get_whole_window(
        hwnd ? hwnd : windows().desktop());
}

int ReleaseDC(HWND hwnd, HDC dc) {
    return session().service<platform::WindowDcSource>().release(hwnd ? hwnd : windows().desktop(),
                                                                 dc)
               ? 1
               : 0;
}
