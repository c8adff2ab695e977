/*
 * Reads the brush from the window's class at each call, so a null one ends the call before the
 * context is touched.
 */
#include "user/paint/class_background.h"

#include "win16/gdi_draw.h"
#include "win16/window.h"

namespace platform {

LRESULT erase_with_class_brush(HWND hwnd, HDC dc, const Window& window) {
    HBRUSH brush = window.window_class->background;
    if (!brush) {
        return FALSE;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    return TRUE;
}

}  // namespace platform
