// RAIDERS' pictures as a test compares them with the screen: a 32 x 32 picture's colours, rows
// top first, loaded from the module by name, and the same square of the screen.
#pragma once

#include <vector>

#include "win16.h"

inline std::vector<COLORREF> raiders_picture(const char* name) {
    HINSTANCE module = LoadLibrary("RAIDERS.SAV");
    HDC screen = GetDC(HWND());
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = LoadBitmap(module, name);
    HGDIOBJ before = SelectObject(memory, picture);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            pixels.push_back(picture ? GetPixel(memory, x, y) : COLORREF(-1));
        }
    }
    SelectObject(memory, before);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(HWND(), screen);
    FreeLibrary(module);
    return pixels;
}

// The 32 x 32 square of the screen at (left, top).
inline std::vector<COLORREF> screen_square(int left, int top) {
    HDC screen = GetDC(HWND());
    std::vector<COLORREF> pixels;
    for (int y = top; y < top + 32; ++y) {
        for (int x = left; x < left + 32; ++x) {
            pixels.push_back(GetPixel(screen, x, y));
        }
    }
    ReleaseDC(HWND(), screen);
    return pixels;
}
