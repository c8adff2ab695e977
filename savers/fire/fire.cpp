// FIRE: fireworks over a black screen. A cluster of sparks rises from near the bottom edge under
// a gravity of one pixel per tick squared, leaving grey trails, bursts into coloured sparks that
// fall, bounce weakly off a floor and lie still; every few bursts the screen is cleared.
// Positions are whole pixels with y upwards from the bottom edge; the launch angle and the burst
// directions come from 16.16 trigonometry.
#include "saver.h"

static int16_t fire_enabled;
static int16_t fire_missiles;

static const SAVERSETTING fire_settings[] = {
    {.key = "Fire On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &fire_enabled},
    {.key = "Fire Missles",
     .kind = SAVER_NUMBER,
     .default_value = 100,
     .control = SAVER_FIRST_FIELD,
     .low = 10,
     .high = 300,
     .message = "The number of missles must be between 10 and 300",
     .value = &fire_missiles},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Fireworks", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(fire_settings)};

enum {
    FIRE_TWO_PI = 411775,
    FIRE_HALF_PI = 102944,
    FIRE_FLOOR = 25,     // where burst sparks bounce, pixels above the bottom edge
    FIRE_LAUNCH_Y = 15,  // the rockets start 15 or 16 pixels up
};

// One spark, 20 bytes: its burst, its ascent and the pens of its head in each phase.
typedef struct FIRESPARK {
    int16_t burst_x, burst_y, burst_vx, burst_vy;
    int16_t rocket_x, rocket_y, rocket_vx, rocket_vy;
    HPEN burst_pen, rocket_pen;
} FIRESPARK;
static_assert(sizeof(FIRESPARK) == 20);

static const COLORREF fire_heads[] = {RGB(255, 255, 255), RGB(255, 0, 255), RGB(0, 255, 0),
                                      RGB(0, 255, 255),   RGB(255, 255, 0), RGB(255, 0, 0)};
static const COLORREF fire_trails[] = {RGB(0, 0, 68), RGB(68, 0, 68), RGB(0, 68, 68),
                                       RGB(68, 68, 68), RGB(0, 0, 0)};

// A uniformly random part of v, from 0 up to v.
static FIXED FixedRandom(FIXED v) {
    return FixedMul(v, 2 * SaverRand());
}

// The square root of n: bits 23 down to 1 chosen greedily so the square stays at most n.
static FIXED FixedSqrt(int16_t n) {
    FIXED root = 0;
    for (int bit = 23; bit >= 1; --bit) {
        FIXED trial = root | (FIXED(1) << bit);
        if (FixedMul(trial, trial) <= FIXED(n) * FIXED_ONE) {
            root = trial;
        }
    }
    return root;
}

static FIXED FixedSinRad(FIXED radians) {
    return FixedSin(FixedDiv(radians, FIRE_TWO_PI));
}

// The arctangent in radians, from a polynomial about pi / 8 after folding into 0 to 1.
static FIXED FixedAtan(FIXED x) {
    FIXED a = x < 0 ? -x : x;
    BOOL folded = a > FIXED_ONE;
    if (folded) {
        a = FixedDiv(FIXED_ONE, a);
    }
    FIXED b = FixedMul(a, 92682);
    FIXED g = FixedDiv(b + a - FIXED_ONE, b - a + FIXED_ONE);
    FIXED h = FixedMul(g, g);
    FIXED p = 2;
    for (FIXED coefficient : {-20, 160, -1553, 27146}) {
        p = FixedMul(h, p) + coefficient;
    }
    FIXED m = FixedMul(g, p) + 25736;
    if (folded) {
        m = FIRE_HALF_PI - m;
    }
    return x < 0 ? -m : m;
}

static int16_t FixedWhole(FIXED value) {
    return static_cast<int16_t>(value >> 16);
}

// The drawing area and the coordinates of the sparks: y counts up from the bottom edge.
typedef struct FIRESKY {
    HDC dc;
    RECT area;
} FIRESKY;

static void FireMoveTo(const FIRESKY* sky, int x, int y) {
    MoveTo(sky->dc, sky->area.left + x, sky->area.bottom - y);
}

static void FireLineTo(const FIRESKY* sky, HPEN pen, int x, int y) {
    SelectObject(sky->dc, pen);
    LineTo(sky->dc, sky->area.left + x, sky->area.bottom - y);
}

// The previous tick's segment of a spark at (x, y) moving by (vx, vy), drawn again in `pen`.
static void FireRepaint(const FIRESKY* sky, HPEN pen, int16_t x, int16_t y, int16_t vx,
                        int16_t vy) {
    FireMoveTo(sky, x - vx, y - vy);
    FireLineTo(sky, pen, x, y);
}

// What lasts for the run: its pens, where rockets start and the bursts since the last clearing.
typedef struct FIRERUN {
    FIRESKY sky;
    HPEN red, grey, previous;
    int16_t launch_x;
    int16_t bursts;
} FIRERUN;

// What one firework draws with.
typedef struct FIREWORK {
    HPEN first_head, second_head, trail;
    int16_t vx, vy;
    FIXED angle, speed, strength;
    int16_t ascent_ticks, burst_ticks;
} FIREWORK;

// The main rocket aims across the screen and up to 80 pixels beyond either side, bursting
// mostly near the top.
static void FireAim(const FIRERUN* run, FIREWORK* work, int16_t width, int16_t height) {
    FIXED drop = FixedRandom(FixedRandom(FIXED(height - 15) * 49152));
    int16_t r = FixedWhole(drop);
    work->vy = FixedWhole(FixedSqrt(static_cast<int16_t>(2 * (height - 15 - r))));
    // A window under 16 pixels high has no room to rise: the rockets still leave at one pixel
    // a tick, so the aim never divides by zero.
    if (work->vy < 1) {
        work->vy = 1;
    }
    work->vx = static_cast<int16_t>(
        static_cast<int16_t>(SaverRandomBelow(static_cast<int16_t>(width + 160)) - run->launch_x -
                             80) /
        (2 * work->vy));
    work->angle = FixedAtan(FixedDiv(FIXED(work->vx) * FIXED_ONE, FIXED(work->vy) * FIXED_ONE));
    work->speed = FixedSqrt(static_cast<int16_t>(work->vy * work->vy + work->vx * work->vx));
}

static void FireLoadRockets(const FIRERUN* run, const FIREWORK* work, FIRESPARK* sparks,
                            int16_t count) {
    for (int16_t j = 0; j < count; ++j) {
        FIRESPARK* spark = &sparks[j];
        spark->rocket_x = static_cast<int16_t>(run->launch_x + (j & 1));
        spark->rocket_y = static_cast<int16_t>(FIRE_LAUNCH_Y + (j & 2) / 2);
        spark->rocket_pen = run->red;
        if (j == 0 || (SaverRand() & 1)) {
            spark->rocket_vx = work->vx;
            spark->rocket_vy = work->vy;
            if (SaverRand() & 1) {
                spark->rocket_pen = run->grey;
            }
        } else {  // a stray, within half a radian of the main direction and slower
            FIXED direction = work->angle - FixedRandom(FIXED_ONE) + FIXED_ONE / 2;
            FIXED speed = FixedMul(work->speed, FixedRandom(FixedRandom(26214)) + 6554);
            spark->rocket_vx = FixedWhole(FixedMul(speed, FixedSinRad(direction)));
            spark->rocket_vy = FixedWhole(FixedMul(speed, FixedSinRad(direction + FIRE_HALF_PI)));
        }
    }
}

// Bursts are wider than tall.
static void FireLoadBursts(const FIREWORK* work, FIRESPARK* sparks, int16_t count) {
    for (int16_t j = 0; j < count; ++j) {
        FIXED direction = FixedRandom(FIRE_TWO_PI);
        FIXED strength = FixedRandom(work->strength);
        sparks[j].burst_vx =
            FixedWhole(FixedMul(strength, FixedSinRad(direction + FIRE_HALF_PI)) * 10);
        sparks[j].burst_vy = FixedWhole(FixedMul(strength, FixedSinRad(direction)) * 8);
        sparks[j].burst_pen = (SaverRand() & 1) ? work->first_head : work->second_head;
    }
}

// The rockets rise: each tick greys the last segment and draws the head one step on. FALSE when
// the run was told to stop.
static BOOL FireAscend(const FIRERUN* run, const FIREWORK* work, FIRESPARK* sparks, int16_t count,
                       SAVERCONTINUEPROC keep_going) {
    for (int16_t k = 1; k <= work->ascent_ticks; ++k) {
        if (!keep_going()) {
            return FALSE;
        }
        for (int16_t j = 0; j < count; ++j) {
            FIRESPARK* s = &sparks[j];
            if (k == 1) {
                FireMoveTo(&run->sky, s->rocket_x, s->rocket_y);
            } else {
                FireRepaint(&run->sky, run->grey, s->rocket_x, s->rocket_y, s->rocket_vx,
                            s->rocket_vy);
            }
            if (s->rocket_y >= 0) {
                --s->rocket_vy;
            } else if (s->rocket_vy < 0) {  // fell below the bottom edge: it lies there, grey
                s->rocket_vx = 0;
                s->rocket_vy = 0;
                s->rocket_pen = run->grey;
            }
            if (k < work->ascent_ticks) {
                s->rocket_x = static_cast<int16_t>(s->rocket_x + s->rocket_vx);
                s->rocket_y = static_cast<int16_t>(s->rocket_y + s->rocket_vy);
                FireLineTo(&run->sky, s->rocket_pen, s->rocket_x, s->rocket_y);
            }
        }
    }
    return TRUE;
}

// The burst spreads from spark 0's place with a share of its speed, falls at half a pixel a
// tick squared and bounces a quarter as fast off the floor until it lies still in the trail
// colour. FALSE when the run was told to stop.
static BOOL FireBurst(const FIRERUN* run, FIREWORK* work, FIRESPARK* sparks, int16_t count,
                      SAVERCONTINUEPROC keep_going) {
    int16_t origin_x = sparks[0].rocket_x;
    int16_t origin_y = sparks[0].rocket_y;
    int16_t drift_x = static_cast<int16_t>(sparks[0].rocket_vx / 4);
    int16_t drift_y = static_cast<int16_t>(sparks[0].rocket_vy / 8);
    work->burst_ticks = static_cast<int16_t>(SaverRandomBelow(20) + 90);
    for (int16_t k = 1; k <= work->burst_ticks; ++k) {
        if (!keep_going()) {
            return FALSE;
        }
        for (int16_t j = 0; j < count; ++j) {
            FIRESPARK* s = &sparks[j];
            int16_t vx = s->burst_vx, vy = s->burst_vy, x, y;
            if (k == 1) {
                vx = static_cast<int16_t>(vx + drift_x);
                vy = static_cast<int16_t>(vy + drift_y);
                x = origin_x;
                y = origin_y;
                FireMoveTo(&run->sky, x, y);
            } else {
                x = s->burst_x;
                y = s->burst_y;
                FireRepaint(&run->sky, work->trail, x, y, vx, vy);
            }
            if (k >= work->burst_ticks) {
                continue;
            }
            if (y >= FIRE_FLOOR) {
                vy = static_cast<int16_t>(vy - (k & 1));
            } else if (vy < 0) {
                vy = static_cast<int16_t>(-(vy / 4));
                if (vy != 0) {
                    vx = static_cast<int16_t>(vx / 4);
                } else {
                    vx = 0;
                    s->burst_pen = work->trail;
                }
            }
            x = static_cast<int16_t>(x + vx);
            y = static_cast<int16_t>(y + vy);
            FireLineTo(&run->sky, s->burst_pen, x, y);
            s->burst_x = x;
            s->burst_vx = vx;
            s->burst_y = y;
            s->burst_vy = vy;
        }
    }
    return TRUE;
}

static int16_t FireLaunchX(int16_t width) {
    return static_cast<int16_t>(SaverRandomBelow(static_cast<int16_t>(width - 40)) + 20);
}

static void FireOneFirework(FIRERUN* run, HGLOBAL block, int16_t count,
                            SAVERCONTINUEPROC keep_going) {
    FIRESPARK* sparks = static_cast<FIRESPARK*>(GlobalLock(block));
    FIREWORK work;
    work.first_head = CreatePen(PS_SOLID, 1, fire_heads[SaverRandomBelow(6)]);
    work.second_head = CreatePen(PS_SOLID, 1, fire_heads[SaverRandomBelow(6)]);
    work.trail = CreatePen(PS_SOLID, 1, fire_trails[SaverRandomBelow(5)]);
    int16_t width = static_cast<int16_t>(run->sky.area.right - run->sky.area.left);
    int16_t height = static_cast<int16_t>(run->sky.area.bottom - run->sky.area.top);
    FireAim(run, &work, width, height);
    FireLoadRockets(run, &work, sparks, count);
    work.ascent_ticks =
        static_cast<int16_t>(SaverRandomBelow(static_cast<int16_t>((work.vy - 3) * 2)) + 3);
    work.strength = FixedRandom(FixedRandom(4 * FIXED_ONE)) + FIXED_ONE;
    if (keep_going()) {
        FireLoadBursts(&work, sparks, count);
        if (SaverRandomBelow(5) + 2 < run->bursts) {
            FillRect(run->sky.dc, &run->sky.area, HBRUSH(GetStockObject(BLACK_BRUSH)));
            run->bursts = 0;
        }
        if (FireAscend(run, &work, sparks, count, keep_going) &&
            FireBurst(run, &work, sparks, count, keep_going)) {
            ++run->bursts;
            if ((SaverRand() & 3) == 0) {
                run->launch_x = FireLaunchX(width);
            }
        }
    }
    SelectObject(run->sky.dc, run->previous);
    DeleteObject(work.first_head);
    DeleteObject(work.second_head);
    DeleteObject(work.trail);
    GlobalUnlock(block);
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    FIRERUN run;
    run.sky.dc = dc;
    GetWindowRect(window, &run.sky.area);
    // WIN.INI may hold any count; one beyond the dialog's 300 is taken as 300, which keeps the
    // block well inside one segment, and one below 10 as 10.
    int16_t count = SaverRunValue(&SAVER_MODULE, &fire_missiles);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(count) * sizeof(FIRESPARK));
    if (!block) {
        return 0;
    }
    SaverSeed(GetTickCount());
    run.red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    run.grey = CreatePen(PS_SOLID, 1, RGB(68, 68, 68));
    run.previous = HPEN(SelectObject(dc, run.grey));
    run.bursts = 10;
    run.launch_x = FireLaunchX(static_cast<int16_t>(run.sky.area.right - run.sky.area.left));
    while (keep_going()) {
        FireOneFirework(&run, block, count, keep_going);
    }
    SelectObject(dc, run.previous);
    DeleteObject(run.grey);
    DeleteObject(run.red);
    GlobalFree(block);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
