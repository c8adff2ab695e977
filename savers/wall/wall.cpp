// WALL: a grid of square tiles over a black screen, each growing the same pattern at once: every
// step sets a random point of a random colour and its seven mirror images (left to right, top to
// bottom and across the diagonal) in every tile. A third of the colours are black and erase.
#include "saver.h"

static int16_t wall_enabled;
static int16_t wall_tiles;

static const SAVERSETTING wall_settings[] = {
    {.key = "Wallpaper On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &wall_enabled},
    {.key = "Wallpaper tiles",
     .kind = SAVER_NUMBER,
     .default_value = 8,
     .control = SAVER_FIRST_FIELD,
     .low = 1,
     .high = 32,
     .message = "The number of tiles must be between 1 and 32",
     .value = &wall_tiles},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Wallpaper", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(wall_settings)};

static constexpr COLORREF wall_colours[] = {
    RGB(0, 0, 0),     RGB(0, 0, 0),     RGB(0, 0, 0),       RGB(0, 0, 0),     RGB(0, 0, 0),
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),     RGB(128, 128, 0), RGB(0, 0, 128),
    RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),
    RGB(255, 255, 0), RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 255),
};

// Even, and just enough tiles of it cover the width. WIN.INI may hold a count of 0, which the
// dialog never writes: it draws as one tile.
static int16_t WallTileSize(const RECT* area) {
    uint16_t tiles = static_cast<uint16_t>(wall_tiles) ? static_cast<uint16_t>(wall_tiles) : 1u;
    uint16_t half_width =
        static_cast<uint16_t>(static_cast<int16_t>(area->right - area->left) >> 1);
    return static_cast<int16_t>(2 * ((half_width + tiles - 1u) / tiles));
}

// The point (a, b) and its mirror images in the tile at (x0, y0): q's bit 0 mirrors left to
// right, bit 1 top to bottom, and the second pixel of each pair is the first's diagonal mirror.
static void WallMirror(HDC dc, int16_t x0, int16_t y0, int16_t size, int16_t a, int16_t b,
                       COLORREF colour) {
    for (int16_t q = 0; q < 4; ++q) {
        BOOL right = q & 1;
        BOOL low = q >= 2;
        SetPixel(dc, right ? x0 + size - a - 1 : x0 + a, low ? y0 + size - b - 1 : y0 + b, colour);
        SetPixel(dc, right ? x0 + size - b - 1 : x0 + b, low ? y0 + size - a - 1 : y0 + a, colour);
    }
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    FillRect(dc, &area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SaverSeed(GetTickCount());
    int16_t size = WallTileSize(&area);
    while (keep_going()) {
        int16_t a = SaverRandomBelow(size);
        int16_t b = SaverRandomBelow(size);
        COLORREF colour =
            wall_colours[SaverRandomBelow(static_cast<int16_t>(std::size(wall_colours)))];
        for (int16_t y0 = area.top; y0 < area.bottom; y0 += size) {
            for (int16_t x0 = area.left; x0 < area.right; x0 += size) {
                WallMirror(dc, x0, y0, size, a, b, colour);
            }
        }
    }
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
