// TICKTOCK: an analogue clock showing the local time drifts over a black screen one pixel per
// frame, bouncing off the edges in a new random direction. The clock is drawn off screen with a
// two-pixel black border, so copying it to its new place erases its old one.
#include "clock_face.h"
#include "saver.h"

enum {
    CLOCK_ENABLED,
    CLOCK_SECOND_HAND,
    CLOCK_MINUTE_MARKS,
    CLOCK_HOUR_MARKS,
    CLOCK_FACE,
    CLOCK_FLAG_COUNT,
};

// Flag k is shown by check box 5 + k.
static int16_t clock_flags[CLOCK_FLAG_COUNT];
static int16_t clock_size;

static const SAVERSETTING clock_settings[] = {
    {.key = "Clock On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 5,
     .value = &clock_flags[CLOCK_ENABLED]},
    {.key = "Clock second hand",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 6,
     .value = &clock_flags[CLOCK_SECOND_HAND]},
    {.key = "Clock minute marks",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 7,
     .value = &clock_flags[CLOCK_MINUTE_MARKS]},
    {.key = "Clock hour marks",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 8,
     .value = &clock_flags[CLOCK_HOUR_MARKS]},
    {.key = "Clock face",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 9,
     .value = &clock_flags[CLOCK_FACE]},
    {.key = "Clock size",
     .kind = SAVER_NUMBER,
     .default_value = 150,
     .control = SAVER_FIRST_FIELD,
     .low = 30,
     .high = 300,
     .message = "The size of the clock must be between 30 and 300",
     .value = &clock_size},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Clock", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(clock_settings)};

enum {
    CLOCK_BORDER = 2,
    CLOCK_FRAME_MS = 50,
};

// Where the clock is and where it is heading, in 16.16 pixels.
typedef struct CLOCKMOTION {
    FIXED x;
    FIXED y;
    FIXED vx;
    FIXED vy;
    int16_t rightward;
    int16_t downward;
    int16_t new_velocity;
} CLOCKMOTION;

static RECT clock_area;
static int16_t clock_width;
static int16_t clock_height;
static CLOCKMOTION clock_motion;

// The largest 16-bit r with r * r <= n.
static uint32_t ClockSquareRoot(uint32_t n) {
    uint32_t root = 0;
    for (uint32_t bit = 0x8000; bit != 0; bit >>= 1) {
        root |= bit;
        if (root * root > n) {
            root &= ~bit;
        }
    }
    return root;
}

// A random split of one pixel per frame between the two directions.
static void ClockNewVelocity(CLOCKMOTION* motion) {
    uint32_t across = 2u * (uint32_t)SaverRand();
    uint32_t down = ClockSquareRoot((65535u - ((across * across) >> 16)) << 16);
    motion->vx = motion->rightward ? (FIXED)across : -(FIXED)across;
    motion->vy = motion->downward ? (FIXED)down : -(FIXED)down;
    motion->new_velocity = 0;
}

// `edge` + span * r / 32768 as a 16.16 number, r from 0 to 32767.
static FIXED ClockStartCoordinate(int32_t edge, int32_t span) {
    uint32_t r = (uint32_t)SaverRand();
    return (FIXED)((((uint32_t)span * r) + ((uint32_t)edge << 15)) << 1);
}

static void ClockStart(CLOCKMOTION* motion) {
    motion->x =
        ClockStartCoordinate(clock_area.left, clock_area.right - clock_width - clock_area.left);
    motion->y =
        ClockStartCoordinate(clock_area.top, clock_area.bottom - clock_height - clock_area.top);
    motion->vx = 0;
    motion->vy = 0;
    motion->rightward = SaverRand() & 1;
    motion->downward = SaverRand() & 1;
    motion->new_velocity = 1;
}

// Reflects `position` back inside [low, high) when it has left it; -1 when it went below,
// 1 above, 0 when it is inside.
static int16_t ClockReflect(FIXED* position, int32_t low, int32_t high) {
    int32_t whole = *position >> 16;
    if (whole < low) {
        *position = (FIXED)((uint32_t)low << 17) - *position;
        return -1;
    }
    if (whole >= high) {
        *position = (FIXED)((uint32_t)high << 17) - *position;
        return 1;
    }
    return 0;
}

// A bounce off one edge turns that direction back and keeps the other as the clock moved.
static void ClockBounce(CLOCKMOTION* motion) {
    int16_t side = ClockReflect(&motion->x, clock_area.left, clock_area.right - clock_width);
    if (side != 0) {
        motion->rightward = side < 0;
        motion->downward = motion->vy > 0;
        motion->new_velocity = 1;
    }
    side = ClockReflect(&motion->y, clock_area.top, clock_area.bottom - clock_height);
    if (side != 0) {
        motion->downward = side < 0;
        motion->rightward = motion->vx > 0;
        motion->new_velocity = 1;
    }
}

static void ClockWaitForFrameEnd(DWORD frame_start) {
    while (GetTickCount() - frame_start < CLOCK_FRAME_MS) {
    }
}

// The clock's height keeps it round on screens whose pixels are not square.
static int16_t ClockHeightFor(HDC dc, int16_t width) {
    int32_t across = GetDeviceCaps(dc, LOGPIXELSX);
    int32_t down = GetDeviceCaps(dc, LOGPIXELSY);
    return (int16_t)((down * width + (across >> 1)) / across);
}

static void ClockAnimate(HDC dc, HDC image, SAVERCONTINUEPROC keep_going) {
    CLOCKPARTS parts = {clock_flags[CLOCK_SECOND_HAND], clock_flags[CLOCK_MINUTE_MARKS],
                        clock_flags[CLOCK_HOUR_MARKS], clock_flags[CLOCK_FACE]};
    BOOL first = TRUE;
    while (keep_going()) {
        DWORD frame_start = GetTickCount();
        ClockBounce(&clock_motion);
        if (clock_motion.new_velocity) {
            ClockNewVelocity(&clock_motion);
        }
        ClockDrawFrame(image, &parts, first);
        first = FALSE;
        BitBlt(dc, (clock_motion.x >> 16) - CLOCK_BORDER, (clock_motion.y >> 16) - CLOCK_BORDER,
               clock_width + 2 * CLOCK_BORDER, clock_height + 2 * CLOCK_BORDER, image, 0, 0,
               SRCCOPY);
        clock_motion.x += clock_motion.vx;
        clock_motion.y += clock_motion.vy;
        ClockWaitForFrameEnd(frame_start);
    }
}

// A size that leaves no clock to draw (only a hand-edited WIN.INI holds one) keeps the screen
// black at the clock's pace until the run ends.
static void ClockStayBlack(SAVERCONTINUEPROC keep_going) {
    while (keep_going()) {
        ClockWaitForFrameEnd(GetTickCount());
    }
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    GetWindowRect(window, &clock_area);
    FillRect(dc, &clock_area, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SaverSeed(GetTickCount());

    clock_width = clock_size;
    clock_height = clock_width > 0 ? ClockHeightFor(dc, clock_width) : 0;
    HDC image = CreateCompatibleDC(dc);
    HBITMAP bitmap = HBITMAP();
    if (clock_width > 0 && clock_height > 0) {
        bitmap = CreateCompatibleBitmap(dc, clock_width + 2 * CLOCK_BORDER,
                                        clock_height + 2 * CLOCK_BORDER);
    }
    if (!image || !bitmap) {
        ClockStayBlack(keep_going);
    } else {
        HGDIOBJ old_bitmap = SelectObject(image, bitmap);
        RECT whole = {0, 0, (int16_t)(clock_width + 2 * CLOCK_BORDER),
                      (int16_t)(clock_height + 2 * CLOCK_BORDER)};
        FillRect(image, &whole, (HBRUSH)GetStockObject(BLACK_BRUSH));
        ClockScale(clock_width, clock_height);
        ClockStart(&clock_motion);
        ClockAnimate(dc, image, keep_going);
        SelectObject(image, old_bitmap);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    if (image) {
        DeleteDC(image);
    }
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
