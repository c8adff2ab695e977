// AQUARIUM: fish of three kinds in four proportions swim across a black screen, flapping through
// two pictures, now and then hover and swim on or turn back, and eat each other when they meet:
// the larger (at equal size the faster) jumps onto the smaller, shows its eating picture for two
// frames, and a new fish later enters from an edge. Every picture is scaled once per run into
// twelve strips, so a frame costs one BitBlt per fish.
#include <stdio.h>

#include "saver.h"

static int16_t aquarium_enabled;
static int16_t aquarium_population;
static int16_t aquarium_minimum;
static int16_t aquarium_maximum;

static const SAVERSETTING aquarium_settings[] = {
    {.key = "Aquarium On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &aquarium_enabled},
    // Written with "%d", unlike every other number of the compact modules.
    {.key = "Aquarium Population",
     .kind = SAVER_SIGNED,
     .default_value = 3,
     .control = SAVER_FIRST_FIELD,
     .low = 1,
     .high = 25,
     .message = "The number of fish must be between 1 and 25",
     .value = &aquarium_population},
    {.key = "Aquarium Minimum Speed",
     .kind = SAVER_NUMBER,
     .default_value = 1,
     .control = SAVER_SECOND_FIELD,
     .low = 1,
     .high = 10,
     .message = "The speed of the fish must be between 1 and 10",
     .value = &aquarium_minimum},
    {.key = "Aquarium Maximum Speed",
     .kind = SAVER_NUMBER,
     .default_value = 3,
     .control = 6,
     .low = 1,
     .high = 10,
     .message = "The speed of the fish must be between 1 and 10",
     .value = &aquarium_maximum},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Aquarium", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(aquarium_settings)};

enum {
    AQUA_KINDS = 3,
    AQUA_VARIANTS = 12,  // 4 proportions of each kind
    AQUA_CELLS = 8,
    AQUA_PICTURE = 64,   // a cell of the fish pictures
    AQUA_EMPTY = -1000,  // top and bottom of an empty slot
    AQUA_FRAME_MS = 50,
};

// Picture cells.
enum { AQUA_RIGHT = 0, AQUA_LEFT = 2, AQUA_EAT_RIGHT = 4, AQUA_EAT_LEFT = 5, AQUA_HOVER = 6 };

typedef struct AQUAFISH {
    int16_t vx;        // 0 while hovering
    int16_t saved_vx;  // before the hovering began
    int16_t x, top, bottom;
    int16_t variant;
    int16_t frames;  // since it appeared; bit 2 picks the phase
    int16_t timer;   // > 0: frames of hovering left; < 0: frames of eating picture left
} AQUAFISH;
static_assert(sizeof(AQUAFISH) == 16);

// The twelve prepared strips of a run and the picture being scaled into them.
typedef struct AQUASTRIPS {
    HDC dc[AQUA_VARIANTS];
    HBITMAP bitmap[AQUA_VARIANTS];
    HGDIOBJ replaced[AQUA_VARIANTS];
    int16_t prepared;
    HDC picture_dc;
    HBITMAP picture;
    HGDIOBJ picture_replaced;
} AQUASTRIPS;

typedef struct AQUATANK {
    HDC dc;
    HINSTANCE instance;
    RECT area;
    int16_t minimum, maximum;  // speeds
    int16_t population;
    AQUASTRIPS strips;
} AQUATANK;

static int16_t aqua_margin;  // the maximum speed: how far a fish moves at most in a frame

static int16_t AquaCellWidth(int16_t variant) {
    return static_cast<int16_t>(((variant & 1) ? 32 : 64) + aqua_margin);
}

static int16_t AquaCellHeight(int16_t variant) {
    return static_cast<int16_t>((variant & 2) ? 32 : 64);
}

static int16_t AquaProportion(int16_t variant) {
    return static_cast<int16_t>(variant % 4);
}

static BOOL AquaIsEmpty(const AQUAFISH* fish) {
    return fish->top == AQUA_EMPTY;
}

static void AquaEmpty(AQUAFISH* fish) {
    fish->top = AQUA_EMPTY;
    fish->bottom = AQUA_EMPTY;
}

static void AquaBlackOut(HDC dc, int x, int y, int width, int height) {
    RECT box = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
                static_cast<int16_t>(y + height)};
    FillRect(dc, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

// The first fish from slot `from` on, other than fish i, whose cell overlaps fish i's (touching
// edges do not), or -1.
static int16_t AquaOverlap(const AQUAFISH* fish, int16_t count, int16_t i, int16_t from) {
    const AQUAFISH* a = &fish[i];
    if (AquaIsEmpty(a)) {
        return -1;
    }
    for (int16_t j = from; j < count; ++j) {
        const AQUAFISH* b = &fish[j];
        if (j == i || AquaIsEmpty(b)) {
            continue;
        }
        if (a->x < b->x + AquaCellWidth(b->variant) && b->x < a->x + AquaCellWidth(a->variant) &&
            a->top < b->bottom && b->top < a->bottom) {
            return j;
        }
    }
    return -1;
}

// Strips of the full-height proportions: the picture's cells side by side, each with the black
// margin behind the fish. FALSE when the run was told to stop.
static BOOL AquaScalePicture(AQUATANK* tank, int16_t variant, SAVERCONTINUEPROC keep_going) {
    AQUASTRIPS* strips = &tank->strips;
    HDC strip = strips->dc[variant];
    int16_t w = AquaCellWidth(variant), h = AquaCellHeight(variant);
    AquaBlackOut(strip, 0, 0, AQUA_CELLS * w, h);
    char name[8];
    snprintf(name, sizeof name, "fish%u", unsigned(variant / 4 + 1));
    strips->picture = LoadBitmap(tank->instance, name);
    strips->picture_dc = CreateCompatibleDC(tank->dc);
    strips->picture_replaced = SelectObject(strips->picture_dc, strips->picture);
    for (int16_t q = 0; q < AQUA_CELLS; ++q) {
        if (!keep_going()) {
            return FALSE;
        }
        BOOL facing_right = q == 0 || q == 1 || q == AQUA_EAT_RIGHT;
        StretchBlt(strip, w * q + (facing_right ? aqua_margin : 0), 0, w - aqua_margin, h,
                   strips->picture_dc, AQUA_PICTURE * q, 0, AQUA_PICTURE, AQUA_PICTURE, SRCCOPY);
    }
    return TRUE;
}

static void AquaReleasePicture(AQUASTRIPS* strips) {
    if (strips->picture_dc) {
        SelectObject(strips->picture_dc, strips->picture_replaced);
        DeleteDC(strips->picture_dc);
        strips->picture_dc = HDC();
    }
    if (strips->picture) {
        DeleteObject(strips->picture);
        strips->picture = HBITMAP();
    }
}

// The twelve strips, variant 4 x kind + proportion; the half-height ones are their full-height
// twins halved. FALSE when the run was told to stop, with what was made so far kept for
// AquaReleaseStrips.
static BOOL AquaPrepareStrips(AQUATANK* tank, SAVERCONTINUEPROC keep_going) {
    AQUASTRIPS* strips = &tank->strips;
    for (int16_t v = 0; v < AQUA_VARIANTS; ++v) {
        int16_t w = AquaCellWidth(v), h = AquaCellHeight(v);
        strips->dc[v] = CreateCompatibleDC(tank->dc);
        SetStretchBltMode(strips->dc[v], COLORONCOLOR);
        strips->bitmap[v] = CreateCompatibleBitmap(tank->dc, AQUA_CELLS * w, h);
        strips->replaced[v] = SelectObject(strips->dc[v], strips->bitmap[v]);
        strips->prepared = static_cast<int16_t>(v + 1);
        if (AquaProportion(v) < 2) {
            BOOL going = AquaScalePicture(tank, v, keep_going);
            AquaReleasePicture(strips);
            if (!going) {
                return FALSE;
            }
        } else {
            if (!keep_going()) {
                return FALSE;
            }
            StretchBlt(strips->dc[v], 0, 0, AQUA_CELLS * w, h, strips->dc[v - 2], 0, 0,
                       AQUA_CELLS * w, AQUA_PICTURE, SRCCOPY);
        }
    }
    return TRUE;
}

static void AquaReleaseStrips(AQUASTRIPS* strips) {
    AquaReleasePicture(strips);
    for (int16_t v = 0; v < strips->prepared; ++v) {
        SelectObject(strips->dc[v], strips->replaced[v]);
        DeleteObject(strips->bitmap[v]);
        DeleteDC(strips->dc[v]);
    }
    strips->prepared = 0;
}

// A new fish just off the left or the right edge, at a random height, swimming inwards; the slot
// stays empty this frame when it would overlap another.
static void AquaFill(const AQUATANK* tank, AQUAFISH* fish, int16_t i) {
    AQUAFISH* f = &fish[i];
    f->variant = SaverRandomBelow(AQUA_VARIANTS);
    int16_t direction = SaverRandomBelow(2);
    int16_t speed = static_cast<int16_t>(
        SaverRandomBelow(static_cast<int16_t>(tank->maximum - tank->minimum + 1)) + tank->minimum);
    f->vx = direction == 1 ? speed : static_cast<int16_t>(-speed);
    int16_t w = AquaCellWidth(f->variant);
    f->bottom = static_cast<int16_t>(
        tank->area.top + AQUA_PICTURE +
        SaverRandomBelow(static_cast<int16_t>(tank->area.bottom - tank->area.top - AQUA_PICTURE)));
    f->top = static_cast<int16_t>(f->bottom - AquaCellHeight(f->variant));
    f->x = direction == 1 ? static_cast<int16_t>(tank->area.left - w) : tank->area.right;
    f->frames = 0;
    f->timer = 0;
    if (AquaOverlap(fish, tank->population, i, 0) >= 0) {
        AquaEmpty(f);
    }
}

// Two fish meeting head to tail: the one in front turns (a hovering one sets off).
static void AquaTurnLeader(AQUAFISH* a, AQUAFISH* b) {
    if ((a->vx < 0 && b->vx > 0) || (a->vx > 0 && b->vx < 0)) {
        return;
    }
    int16_t s = static_cast<int16_t>(a->vx + b->vx);
    AQUAFISH* leader = a;
    if (s > 0 && b->x > a->x) {
        leader = b;
    } else if (s < 0 && b->x < a->x) {
        leader = b;
    }
    if (leader->vx != 0) {
        leader->vx = static_cast<int16_t>(-leader->vx);
    } else {
        int16_t saved =
            leader->saved_vx < 0 ? static_cast<int16_t>(-leader->saved_vx) : leader->saved_vx;
        leader->vx = s > 0 ? static_cast<int16_t>(-saved) : saved;
    }
}

static int16_t AquaSpeedOf(const AQUAFISH* fish) {
    return fish->vx < 0 ? static_cast<int16_t>(-fish->vx) : fish->vx;
}

// Fish i meets fish j: the larger, at equal size the faster (fish j on a tie), eats the other.
static void AquaEat(const AQUATANK* tank, AQUAFISH* fish, int16_t i, int16_t j) {
    AquaTurnLeader(&fish[i], &fish[j]);
    int16_t pi = AquaProportion(fish[i].variant), pj = AquaProportion(fish[j].variant);
    BOOL j_eaten = pj > pi || (pj == pi && AquaSpeedOf(&fish[j]) < AquaSpeedOf(&fish[i]));
    AQUAFISH* prey = j_eaten ? &fish[j] : &fish[i];
    AQUAFISH* eater = j_eaten ? &fish[i] : &fish[j];
    for (const AQUAFISH* f : {&fish[i], &fish[j]}) {
        AquaBlackOut(tank->dc, f->x, f->top, AquaCellWidth(f->variant), f->bottom - f->top);
    }
    eater->bottom = prey->bottom;
    eater->top = static_cast<int16_t>(eater->bottom - AquaCellHeight(eater->variant));
    int16_t jump = static_cast<int16_t>(AquaCellWidth(prey->variant) >> 1);
    eater->x = static_cast<int16_t>(eater->vx > 0 ? eater->x + jump : eater->x - jump);
    AquaEmpty(prey);
    eater->timer = -2;
}

// A swimming fish stops one frame in 1024 for 32 to 63 frames, then swims on or turns back. A
// fish that ate while hovering shows its eating picture and then swims on.
static void AquaHover(AQUAFISH* f) {
    if (f->vx != 0) {
        if (SaverRandomBelow(1024) == 0) {
            f->saved_vx = f->vx;
            f->vx = 0;
            f->timer = static_cast<int16_t>(SaverRandomBelow(32) + 32);
        }
        return;
    }
    if (f->timer > 0) {
        --f->timer;
    }
    if (f->timer == 0) {
        f->vx = SaverRandomBelow(2) != 0 ? f->saved_vx : static_cast<int16_t>(-f->saved_vx);
    }
}

static void AquaDraw(const AQUATANK* tank, AQUAFISH* f) {
    int16_t cell;
    if (f->timer < 0) {
        ++f->timer;
        cell = f->vx < 0 ? AQUA_EAT_LEFT : AQUA_EAT_RIGHT;
    } else {
        cell = f->vx > 0 ? AQUA_RIGHT : f->vx < 0 ? AQUA_LEFT : AQUA_HOVER;
        cell = static_cast<int16_t>(cell + ((f->frames & 4) ? 1 : 0));
    }
    int16_t w = AquaCellWidth(f->variant);
    BitBlt(tank->dc, f->x, f->top, w, AquaCellHeight(f->variant), tank->strips.dc[f->variant],
           w * cell, 0, SRCCOPY);
    ++f->frames;
}

static void AquaFrame(const AQUATANK* tank, AQUAFISH* fish) {
    int16_t count = tank->population;
    for (int16_t i = 0; i < count; ++i) {
        fish[i].x = static_cast<int16_t>(fish[i].x + fish[i].vx);
    }
    for (int16_t i = 0; i < count; ++i) {
        AQUAFISH* f = &fish[i];
        if (AquaIsEmpty(f)) {
            AquaFill(tank, fish, i);
        }
        for (int16_t j = AquaOverlap(fish, count, i, static_cast<int16_t>(i + 1)); j >= 0;
             j = AquaOverlap(fish, count, i, 0)) {
            AquaEat(tank, fish, i, j);
        }
        if (AquaIsEmpty(f)) {  // not placed, or eaten
            continue;
        }
        AquaHover(f);
        if (f->x < tank->area.left - AquaCellWidth(f->variant) || f->x > tank->area.right) {
            AquaEmpty(f);
            continue;
        }
        AquaDraw(tank, f);
    }
}

static void AquaSwim(const AQUATANK* tank, HGLOBAL block, SAVERCONTINUEPROC keep_going) {
    AQUAFISH* fish = static_cast<AQUAFISH*>(GlobalLock(block));
    for (int16_t i = 0; i < tank->population; ++i) {
        AquaEmpty(&fish[i]);
    }
    GlobalUnlock(block);
    do {
        DWORD frame_start = GetTickCount();
        fish = static_cast<AQUAFISH*>(GlobalLock(block));
        AquaFrame(tank, fish);
        GlobalUnlock(block);
        while (GetTickCount() - frame_start < AQUA_FRAME_MS) {
        }
    } while (keep_going());
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going) {
    AQUATANK tank = {};
    tank.dc = dc;
    tank.instance = instance;
    GetWindowRect(window, &tank.area);
    FillRect(dc, &tank.area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // WIN.INI may hold anything: the run keeps to the dialog's ranges, the slower speed first.
    tank.population = SaverRunValue(&SAVER_MODULE, &aquarium_population);
    tank.minimum = SaverRunValue(&SAVER_MODULE, &aquarium_minimum);
    tank.maximum = SaverRunValue(&SAVER_MODULE, &aquarium_maximum);
    if (tank.minimum > tank.maximum) {
        int16_t slower = tank.maximum;
        tank.maximum = tank.minimum;
        tank.minimum = slower;
    }
    aqua_margin = tank.maximum;
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(tank.population) * sizeof(AQUAFISH));
    if (!block) {
        return 0;
    }
    SaverSeed(GetTickCount());
    if (AquaPrepareStrips(&tank, keep_going) && keep_going()) {
        AquaSwim(&tank, block, keep_going);
    }
    AquaReleaseStrips(&tank.strips);
    GlobalFree(block);
    return 0;
}

// The smaller of the two speeds is stored as the minimum: OK with both in range swaps the fields
// when they stand the other way round, then stores as every compact module does.
BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && wparam == IDOK &&
        !SaverFirstRefused(dialog, &SAVER_MODULE, SAVER_CHECK_BY_CONTROL)) {
        int16_t first = SaverFieldValue(dialog, &aquarium_settings[2]);
        int16_t second = SaverFieldValue(dialog, &aquarium_settings[3]);
        if (first > second) {
            SetDlgItemInt(dialog, aquarium_settings[2].control, UINT(second), FALSE);
            SetDlgItemInt(dialog, aquarium_settings[3].control, UINT(first), FALSE);
        }
    }
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
