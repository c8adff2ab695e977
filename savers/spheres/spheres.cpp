// SPHERES: shaded spheres of random sizes, places and colours piled on the screen one after
// another, the screen cleared every so many spheres. Every sphere is the module's one-bit
// shading picture stretched to its size, its lit colour rewritten to the sphere's.
#include "saver.h"

static int16_t spheres_enabled;
static int16_t spheres_clear_count;

static const SAVERSETTING spheres_settings[] = {
    {.key = "Spheres On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &spheres_enabled},
    {.key = "Spheres Count",
     .kind = SAVER_NUMBER,
     .default_value = 25,
     .control = SAVER_FIRST_FIELD,
     .value = &spheres_clear_count},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Spheres", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(spheres_settings)};

enum {
    SPHERES_PICTURE_SIZE = 208,
    SPHERES_CORE_HEADER = 12,
    SPHERES_COLOUR_TABLE = 2 * 3,  // two blue, green, red triples; entry 0 is the lit colour
};

typedef struct SPHERESRUN {
    RECT area;
    int32_t dots_x;  // pixels per logical inch
    int32_t dots_y;
    HGLOBAL picture;
    HRGN whole;
    uint32_t countdown;  // spheres until the next clearing
} SPHERESRUN;

// A random colour the device shows as something other than black.
static COLORREF SpheresColour(HDC dc) {
    COLORREF nearest;
    do {
        BYTE blue = static_cast<BYTE>(SaverRandomBelow(256));
        BYTE red = static_cast<BYTE>(SaverRandomBelow(256));
        BYTE green = static_cast<BYTE>(SaverRandomBelow(256));
        nearest = GetNearestColor(dc, RGB(red, green, blue));
    } while (nearest == 0);
    return nearest;
}

// The picture stretched over the ellipse's box, the ellipse clipping it, in `colour`.
static void SpheresStretch(HDC dc, HGLOBAL picture, int16_t x, int16_t y, int16_t width,
                           int16_t height, COLORREF colour) {
    BYTE* dib = picture ? static_cast<BYTE*>(LockResource(picture)) : nullptr;
    if (!dib) {
        return;
    }
    dib[SPHERES_CORE_HEADER] = GetBValue(colour);
    dib[SPHERES_CORE_HEADER + 1] = GetGValue(colour);
    dib[SPHERES_CORE_HEADER + 2] = GetRValue(colour);
    StretchDIBits(dc, x, y, width, height, 0, 0, SPHERES_PICTURE_SIZE, SPHERES_PICTURE_SIZE,
                  dib + SPHERES_CORE_HEADER + SPHERES_COLOUR_TABLE,
                  reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS, SRCCOPY);
    UnlockResource(picture);
}

static void SpheresNext(HDC dc, SPHERESRUN* run) {
    const RECT* area = &run->area;
    if (--run->countdown == 0) {
        SelectClipRgn(dc, run->whole);
        FillRect(dc, area, HBRUSH(GetStockObject(BLACK_BRUSH)));
        run->countdown = static_cast<uint16_t>(spheres_clear_count);
    }
    int16_t rx = static_cast<int16_t>(SaverRandomBelow(79) + 26);
    int16_t ry = static_cast<int16_t>((rx * run->dots_y + (run->dots_x >> 1)) / run->dots_x);
    int16_t cx = static_cast<int16_t>(area->left + SaverRandomBelow(area->right - area->left));
    int16_t cy = static_cast<int16_t>(area->top + SaverRandomBelow(area->bottom - area->top));
    HRGN ellipse = CreateEllipticRgn(cx - rx, cy - ry, cx + rx, cy + ry);
    SelectClipRgn(dc, ellipse);
    DeleteObject(ellipse);
    COLORREF colour = SpheresColour(dc);
    SpheresStretch(dc, run->picture, cx - rx, cy - ry, 2 * rx, 2 * ry, colour);
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going) {
    SPHERESRUN run = {};
    GetWindowRect(window, &run.area);
    SaverSeed(GetTickCount());
    run.dots_x = GetDeviceCaps(dc, LOGPIXELSX);
    run.dots_y = GetDeviceCaps(dc, LOGPIXELSY);
    HRSRC found = FindResource(instance, "SPHERE", RT_BITMAP);
    run.picture = found ? LoadResource(instance, found) : HGLOBAL();
    SetStretchBltMode(dc, COLORONCOLOR);
    const RECT* area = &run.area;
    run.whole = CreateRectRgn(area->left, area->top, area->right, area->bottom);
    run.countdown = 1;
    // Without its picture the module clears the screen as it would and draws no sphere.
    if (keep_going()) {
        do {
            SpheresNext(dc, &run);
        } while (keep_going());
    }
    if (run.picture) {
        FreeResource(run.picture);
    }
    DeleteObject(run.whole);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
