/*
 * Paints a new bitmap through a memory context and hands it to the caller, who has to delete it.
 */
#include "painted_bitmap.h"

namespace vellib::testing {

HBITMAP painted_bitmap(int width, int height, COLORREF (*colour_at)(int x, int y)) {
    HDC screen = GetDC(HWND());
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetPixel(memory, x, y, colour_at(x, y));
        }
    }
    // A bitmap still selected could not be selected elsewhere or deleted by the caller.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(HWND(), screen);
    return bitmap;
}

}  // namespace vellib::testing
