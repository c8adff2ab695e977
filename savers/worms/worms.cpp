// worms: short thick worms crawl over a black screen on wandering courses. Each is a chain of
// three segments that moves one segment a frame: a new one drawn at the head, the oldest erased
// at the tail, and a quarter turn whenever the head reaches the screen's edge.
#include <float.h>

#include "repeatable_trig.h"
#include "saver.h"
#include "worms_controls.h"

// Headings are floats computed in float; wider intermediates would change the paths between
// compilers, and so would fused multiply-adds (the build turns contraction off).
static_assert(FLT_EVAL_METHOD == 0, "worm headings need float arithmetic without excess precision");

// The numbers are unsigned 16-bit values, held in the table's 16-bit slots.
typedef struct WORMSSETTINGS {
    int16_t enabled;
    int16_t count;
    int16_t length;
    int16_t turn_degrees;
    int16_t width;
    int16_t together;
} WORMSSETTINGS;

static WORMSSETTINGS worms_settings;

// In the order the dialog writes them; the numbers also in the order it checks them.
static const SAVERSETTING worms_table[] = {
    {.key = "Worms On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = WORMS_ENABLED_CONTROL,
     .value = &worms_settings.enabled},
    {.key = "Num Worms",
     .kind = SAVER_NUMBER,
     .default_value = 3,
     .control = WORMS_COUNT_CONTROL,
     .low = 1,
     .high = 20,
     .message = "Number of worms must be between 1 and 20",
     .value = &worms_settings.count},
    {.key = "Worm Length",
     .kind = SAVER_NUMBER,
     .default_value = 24,
     .control = WORMS_LENGTH_CONTROL,
     .low = 6,
     .high = 60,
     .message = "Worm length must be between 6 and 60",
     .value = &worms_settings.length},
    {.key = "Worm Turn Rate",
     .kind = SAVER_NUMBER,
     .default_value = 30,
     .control = WORMS_TURN_CONTROL,
     .low = 1,
     .high = 180,
     .message = "Max turn rate must be between 1 and 180 degrees",
     .value = &worms_settings.turn_degrees},
    {.key = "Worm Width",
     .kind = SAVER_NUMBER,
     .default_value = 5,
     .control = WORMS_WIDTH_CONTROL,
     .low = 1,
     .high = 20,
     .message = "Worm width must be between 1 and 20",
     .value = &worms_settings.width},
    {.key = "Worms Together",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = WORMS_TOGETHER_CONTROL,
     .value = &worms_settings.together},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Can of Worms", .flag_rule = SAVER_YES_UNLESS_N, SAVER_TABLE(worms_table)};

// Each refusal is told in a box owned by whatever has the focus, under its own caption.
static const SAVERDIALOGRULES worms_dialog = {
    .centre = FALSE,
    .check_order = SAVER_CHECK_BY_TABLE,
    .box_owner = SAVER_BOX_OWNED_BY_FOCUS,
    .caption = "Value out of range",
    .box_style = MB_ICONSTOP | MB_OK,
    .focus_first = FALSE,
};

// A trail's points by role: the oldest, the one after it, the head, and the next head's slot.
enum {
    WORMS_TAIL = 0,
    WORMS_AFTER_TAIL = 1,
    WORMS_HEAD = 3,
    WORMS_NEXT_HEAD = 4,
    WORMS_TRAIL_POINTS = 5,
};

// One drawing run's worms, in one block. The trail arrays are reached through the x and y role
// tables, which rotate each frame instead of the points.
typedef struct WORMSRUN {
    uint16_t count;
    uint16_t step;
    uint16_t width;
    float max_turn;  // radians
    RECT bounds;
    float* heading;
    uint16_t* pen;  // the worms' pen handles
    int16_t* x[WORMS_TRAIL_POINTS];
    int16_t* y[WORMS_TRAIL_POINTS];
    HPEN eraser;
} WORMSRUN;

static WORMSRUN worms_run;

// Bytes of the block per worm: a heading, five x and five y coordinates, a pen.
static const DWORD WORMS_BYTES_PER_WORM =
    sizeof(float) + 2 * WORMS_TRAIL_POINTS * sizeof(int16_t) + sizeof(uint16_t);

static void WormsLayOut(void* block) {
    WORD count = worms_run.count;
    worms_run.heading = static_cast<float*>(block);
    int16_t* coordinates = reinterpret_cast<int16_t*>(worms_run.heading + count);
    for (int16_t point = 0; point < WORMS_TRAIL_POINTS; ++point) {
        worms_run.x[point] = coordinates + (2 * point) * count;
        worms_run.y[point] = coordinates + (2 * point + 1) * count;
    }
    worms_run.pen = reinterpret_cast<uint16_t*>(coordinates + 2 * WORMS_TRAIL_POINTS * count);
}

// On an edge, left or right at a random height or top or bottom at a random x, by the low bits
// of the generator's own seed.
static void WormsChooseStart(int16_t* x, int16_t* y) {
    const RECT* bounds = &worms_run.bounds;
    if (SaverCurrentSeed() & 1) {
        *y = SaverRandomBelow(bounds->bottom);
        *x = (SaverCurrentSeed() & 2) ? bounds->right : bounds->left;
    } else {
        *x = SaverRandomBelow(bounds->right);
        *y = (SaverCurrentSeed() & 2) ? bounds->top : bounds->bottom;
    }
}

// 2 pi times 16383.5 over a draw below 16388; a draw of 0 has no finite quotient and is drawn
// again.
static float WormsStartHeading(void) {
    int16_t r;
    do {
        r = SaverRandomBelow(16388);
    } while (r == 0);
    return static_cast<float>(102940.545064 / r);
}

// FALSE when a pen cannot be had.
static BOOL WormsHatch(void) {
    int16_t x = 0;
    int16_t y = 0;
    for (WORD i = 0; i < worms_run.count; ++i) {
        if (i == 0 || !worms_settings.together) {
            WormsChooseStart(&x, &y);
        }
        for (int16_t point = 0; point < WORMS_TRAIL_POINTS; ++point) {
            worms_run.x[point][i] = x;
            worms_run.y[point][i] = y;
        }
        worms_run.heading[i] = WormsStartHeading();
        HPEN pen = CreatePen(PS_SOLID, worms_run.width,
                             PALETTEINDEX(static_cast<WORD>(8 + SaverRandomBelow(8))));
        worms_run.pen[i] = pen.value();
        if (!pen) {
            return FALSE;
        }
    }
    return TRUE;
}

// A head on or beyond an edge turns the worm a quarter turn; it is still drawn where it fell.
static void WormsTurnAtEdge(WORD i, int16_t x, int16_t y) {
    const RECT* bounds = &worms_run.bounds;
    if (x >= bounds->right || x <= bounds->left || y >= bounds->bottom || y <= bounds->top) {
        float heading = worms_run.heading[i];
        worms_run.heading[i] =
            static_cast<float>(heading > 0.0f ? heading + 1.570796 : heading - 1.570796);
    }
}

static void WormsCrawl(HDC dc, WORD i, SAVERCONTINUEPROC keep_going) {
    SelectObject(dc, HPEN(worms_run.pen[i]));
    float turn = worms_run.max_turn;
    float r = static_cast<float>(SaverRandomBelow(400));
    worms_run.heading[i] = worms_run.heading[i] + (r * turn * 0.005f - turn);
    double heading = worms_run.heading[i];
    int16_t head_x = worms_run.x[WORMS_HEAD][i];
    int16_t head_y = worms_run.y[WORMS_HEAD][i];
    int16_t x = static_cast<int16_t>(head_x + RepeatableCos(heading) * worms_run.step);
    int16_t y = static_cast<int16_t>(head_y + RepeatableSin(heading) * worms_run.step);
    worms_run.x[WORMS_NEXT_HEAD][i] = x;
    worms_run.y[WORMS_NEXT_HEAD][i] = y;
    WormsTurnAtEdge(i, x, y);
    MoveTo(dc, head_x, head_y);
    LineTo(dc, x, y);
    // The host gets a chance per worm; only the call before each frame may stop the run.
    keep_going();
    SelectObject(dc, worms_run.eraser);
    MoveTo(dc, worms_run.x[WORMS_TAIL][i], worms_run.y[WORMS_TAIL][i]);
    LineTo(dc, worms_run.x[WORMS_AFTER_TAIL][i], worms_run.y[WORMS_AFTER_TAIL][i]);
}

static void WormsAdvanceTrails(void) {
    int16_t* oldest_x = worms_run.x[WORMS_TAIL];
    int16_t* oldest_y = worms_run.y[WORMS_TAIL];
    for (int16_t point = WORMS_TAIL; point < WORMS_NEXT_HEAD; ++point) {
        worms_run.x[point] = worms_run.x[point + 1];
        worms_run.y[point] = worms_run.y[point + 1];
    }
    worms_run.x[WORMS_NEXT_HEAD] = oldest_x;
    worms_run.y[WORMS_NEXT_HEAD] = oldest_y;
}

// Pens and the block of the run, whatever part of them was made.
static void WormsRelease(HDC dc, HPEN original_pen, HGLOBAL block) {
    if (original_pen) {
        SelectObject(dc, original_pen);
    }
    for (WORD i = 0; i < worms_run.count; ++i) {
        if (worms_run.pen[i]) {
            DeleteObject(HPEN(worms_run.pen[i]));
        }
    }
    if (worms_run.eraser) {
        DeleteObject(worms_run.eraser);
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

// A number setting as the run uses it: unsigned, in the dialog's range.
static uint16_t WormsRunValue(const int16_t* setting) {
    return static_cast<uint16_t>(SaverRunValue(&SAVER_MODULE, setting));
}

static void WormsTakeSettings(void) {
    worms_run.count = WormsRunValue(&worms_settings.count);
    worms_run.step = WormsRunValue(&worms_settings.length) / 3;
    worms_run.width = WormsRunValue(&worms_settings.width);
    worms_run.max_turn =
        static_cast<float>(WormsRunValue(&worms_settings.turn_degrees) * 0.01745328888888889);
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    WormsTakeSettings();
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, worms_run.count * WORMS_BYTES_PER_WORM);
    if (!block) {
        return 0;
    }
    void* memory = GlobalLock(block);
    if (!memory) {
        GlobalFree(block);
        return 0;
    }
    WormsLayOut(memory);
    GetWindowRect(window, &worms_run.bounds);
    // The screen still shows the picture from before the saver; the worms crawl on black.
    FillRect(dc, &worms_run.bounds, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SaverSeed(GetTickCount());
    worms_run.eraser = CreatePen(PS_SOLID, worms_run.width, RGB(0, 0, 0));
    HPEN original_pen = worms_run.eraser ? HPEN(SelectObject(dc, worms_run.eraser)) : HPEN();
    if (worms_run.eraser && WormsHatch()) {
        while (keep_going()) {
            for (WORD i = 0; i < worms_run.count; ++i) {
                WormsCrawl(dc, i, keep_going);
            }
            WormsAdvanceTrails();
        }
    }
    WormsRelease(dc, original_pen, block);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &worms_dialog);
}
