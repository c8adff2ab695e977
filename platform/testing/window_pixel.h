// What the screen shows at a point of a window, in window coordinates ((0, 0) its top-left
// corner, frame included), for tests that look at what a program drew.
#pragma once

#include "win16.h"

namespace platform::testing {

inline COLORREF window_pixel(HWND hwnd, int x, int y) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    HDC screen = GetDC(HWND());
    COLORREF colour = GetPixel(screen, rect.left + x, rect.top + y);
    ReleaseDC(HWND(), screen);
    return colour;
}

}  // namespace platform::testing
