// SPACE: a flight through a field of stars. Single-pixel stars are born far away all over the
// screen and stream outward from the centre as they approach, until they leave the screen or pass
// the viewer and their slot takes a new star. The faster the flight, the fewer the stars.
#include "saver.h"

static int16_t space_enabled;
static int16_t space_speed;

static const SAVERSETTING space_settings[] = {
    {.key = "Space On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &space_enabled},
    {.key = "Space Speed",
     .kind = SAVER_NUMBER,
     .default_value = 50,
     .control = SAVER_FIRST_FIELD,
     .low = 15,
     .high = 125,
     .message = "The speed must be between 15 and 125",
     .value = &space_speed},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Spaceflight", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(space_settings)};

enum {
    SPACE_START_DEPTH = 45512,
    SPACE_SCALE = 512,
    SPACE_BIRTHS_PER_PASS = 3,
};

static constexpr int32_t SPACE_LOWEST_SPEED = 15;

// One star slot, 20 bytes; a slot whose depth is 0 or less is free.
typedef struct SPACESTAR {
    int16_t screen_x;  // where it was last drawn, -1 before that
    int16_t screen_y;
    int32_t x;  // lateral and vertical position in projection units
    int32_t y;
    int32_t z;  // depth
    COLORREF colour;
} SPACESTAR;
static_assert(sizeof(SPACESTAR) == 20, "a star record is 20 bytes");

typedef struct SPACEFIELD {
    RECT area;
    int16_t centre_x;
    int16_t centre_y;
    int32_t step;  // depth units a star approaches per pass
    int32_t spread_x;
    int32_t spread_y;
    uint16_t allowance;  // new stars that may still be born
} SPACEFIELD;

// A speed of 0 or less, which only WIN.INI can hold, flies at the dialog's lowest; a speed so
// high that no star would fit keeps one.
static uint16_t SpaceStarCount(int32_t step) {
    uint16_t count = static_cast<uint16_t>(3 * (45000u / static_cast<uint32_t>(step)) / 2);
    return count ? count : 1;
}

static void SpaceBirth(SPACESTAR* star, const SPACEFIELD* field) {
    star->z = SPACE_START_DEPTH;
    star->x = FixedMul(2 * field->spread_x, 2 * SaverRand()) - field->spread_x;
    star->y = FixedMul(2 * field->spread_y, 2 * SaverRand()) - field->spread_y;
    if (SaverRand() & 63) {
        star->colour = RGB(255, 255, 255);
    } else {
        star->colour = (SaverRand() & 1) ? RGB(0, 255, 255) : RGB(255, 0, 0);
    }
    star->screen_x = -1;
    star->screen_y = -1;
}

// Erases the star, brings it nearer and draws it where it now projects; a star that passed the
// viewer or left the screen frees its slot.
static void SpaceApproach(HDC dc, SPACESTAR* star, const SPACEFIELD* field) {
    SetPixel(dc, star->screen_x, star->screen_y, RGB(0, 0, 0));
    star->z -= field->step;
    if (star->z <= 0) {
        return;
    }
    int32_t px = field->centre_x + star->x * SPACE_SCALE / star->z;
    int32_t py = field->centre_y + star->y * SPACE_SCALE / star->z;
    const RECT* area = &field->area;
    if (px > area->right || px < area->left || py > area->bottom || py < area->top) {
        star->z = -1;
        return;
    }
    star->screen_x = static_cast<int16_t>(px);
    star->screen_y = static_cast<int16_t>(py);
    SetPixel(dc, star->screen_x, star->screen_y, star->colour);
}

static void SpacePass(HDC dc, SPACESTAR* stars, uint16_t count, SPACEFIELD* field) {
    field->allowance += SPACE_BIRTHS_PER_PASS;
    for (uint16_t i = 0; i < count; ++i) {
        SPACESTAR* star = &stars[i];
        if (star->z > 0) {
            SpaceApproach(dc, star, field);
        }
        if (field->allowance && star->z <= 0) {
            --field->allowance;
            SpaceBirth(star, field);
        }
    }
}

static void SpaceFly(HDC dc, HGLOBAL block, uint16_t count, SPACEFIELD* field,
                     SAVERCONTINUEPROC keep_going) {
    SPACESTAR* stars = static_cast<SPACESTAR*>(GlobalLock(block));
    if (!stars) {
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        stars[i].z = -1;
    }
    GlobalUnlock(block);
    if (!keep_going()) {
        return;
    }
    uint16_t passes = 150 / count + 1;
    do {
        stars = static_cast<SPACESTAR*>(GlobalLock(block));
        if (!stars) {
            return;
        }
        for (uint16_t pass = 0; pass < passes; ++pass) {
            SpacePass(dc, stars, count, field);
        }
        GlobalUnlock(block);
    } while (keep_going());
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    SPACEFIELD field = {};
    GetWindowRect(window, &field.area);
    FillRect(dc, &field.area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    int32_t speed = space_speed > 0 ? space_speed : SPACE_LOWEST_SPEED;
    field.step = 16 * speed;
    uint16_t count = SpaceStarCount(field.step);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(count) * sizeof(SPACESTAR));
    if (!block) {
        return 0;
    }
    SaverSeed(GetTickCount());
    const RECT* area = &field.area;
    field.centre_x = static_cast<int16_t>((area->left + area->right) >> 1);
    field.centre_y = static_cast<int16_t>((area->top + area->bottom) >> 1);
    field.spread_x = (static_cast<int32_t>((area->right - area->left) >> 1) + 1) * 45000 / 512;
    field.spread_y = (static_cast<int32_t>((area->bottom - area->top) >> 1) + 1) * 45000 / 512;
    SpaceFly(dc, block, count, &field, keep_going);
    GlobalFree(block);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
