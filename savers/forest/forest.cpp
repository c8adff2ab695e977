// forest: pairs of eyes open here and there on a black screen, stare, blink a few times, close
// and vanish, to open again later somewhere else. The pace is counted in continue calls: one
// step every `Forest Speed` calls.
#include "saver.h"

static int16_t forest_enabled;
static int16_t forest_wildness;
static int16_t forest_safety;
static int16_t forest_slowness;

// No range anywhere: the dialog takes what is typed.
static const SAVERSETTING forest_settings[] = {
    {.key = "Forest On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 103,
     .value = &forest_enabled},
    {.key = "Forest Wilderness",
     .kind = SAVER_NUMBER,
     .default_value = 4,
     .control = 104,
     .value = &forest_wildness},
    {.key = "Forest Pause",
     .kind = SAVER_NUMBER,
     .default_value = 20,
     .control = 105,
     .value = &forest_safety},
    {.key = "Forest Speed",
     .kind = SAVER_NUMBER,
     .default_value = 50,
     .control = 106,
     .value = &forest_slowness},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Wild Forest (wf)", .flag_rule = SAVER_YES_UNLESS_N, SAVER_TABLE(forest_settings)};

enum {
    FOREST_PICTURES = 5,
    FOREST_WIDTH = 96,
    FOREST_HEIGHT = 40,
    FOREST_ATTEMPTS = 10,
};

enum { FOREST_AWAY, FOREST_OPENING, FOREST_OPEN, FOREST_CLOSING, FOREST_SHUT };

// A pair's rectangle has inclusive corners: right = left + 95, bottom = top + 39.
typedef struct FORESTPAIR {
    int16_t left, top, right, bottom;
    int16_t blinks;
    int16_t state;
    int16_t counter;
} FORESTPAIR;

typedef struct FORESTNIGHT {
    HDC dc;
    RECT area;
    HDC memory;
    HBITMAP pictures[FOREST_PICTURES];
    FORESTPAIR* pairs;
    int16_t count;
} FORESTNIGHT;

// 1 to n: one more than SaverRandomBelow.
static int16_t ForestPick(int16_t n) {
    return static_cast<int16_t>(SaverRandomBelow(n) + 1);
}

// The pixels a pair covers, right and bottom outside as the rectangle routines take them.
static RECT ForestCovered(const FORESTPAIR* pair) {
    RECT covered;
    SetRect(&covered, pair->left, pair->top, pair->right + 1, pair->bottom + 1);
    return covered;
}

static void ForestShow(const FORESTNIGHT* night, const FORESTPAIR* pair, int16_t picture) {
    SelectObject(night->memory, night->pictures[picture]);
    BitBlt(night->dc, pair->left, pair->top, pair->right - pair->left + 1,
           pair->bottom - pair->top + 1, night->memory, 0, 0, SRCCOPY);
}

static void ForestBlackOut(const FORESTNIGHT* night, const FORESTPAIR* pair) {
    RECT covered = ForestCovered(pair);
    FillRect(night->dc, &covered, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

// Whether the candidate meets another pair's last place; pairs that are away keep theirs, a
// pair never placed has none.
static BOOL ForestBlocked(const FORESTNIGHT* night, int16_t self, const FORESTPAIR* candidate) {
    RECT wanted = ForestCovered(candidate);
    for (int16_t i = 0; i < night->count; ++i) {
        const FORESTPAIR* other = &night->pairs[i];
        if (i == self || other->right == 0) {
            continue;
        }
        RECT taken = ForestCovered(other);
        RECT common;
        if (IntersectRect(&common, &wanted, &taken)) {
            return TRUE;
        }
    }
    return FALSE;
}

// Up to ten random places inside the screen; when all are taken the counter is raised so the
// pair tries again at the next step.
static void ForestPlace(const FORESTNIGHT* night, int16_t self) {
    FORESTPAIR* pair = &night->pairs[self];
    for (int16_t attempt = 0; attempt < FOREST_ATTEMPTS; ++attempt) {
        FORESTPAIR candidate = *pair;
        candidate.left = ForestPick(static_cast<int16_t>(night->area.right - FOREST_WIDTH));
        candidate.right = static_cast<int16_t>(candidate.left + FOREST_WIDTH - 1);
        candidate.top = ForestPick(static_cast<int16_t>(night->area.bottom - FOREST_HEIGHT));
        candidate.bottom = static_cast<int16_t>(candidate.top + FOREST_HEIGHT - 1);
        if (!ForestBlocked(night, self, &candidate)) {
            *pair = candidate;
            pair->counter = 5;
            pair->state = FOREST_OPENING;
            pair->blinks = static_cast<int16_t>(ForestPick(4) + 1);
            return;
        }
    }
    ++pair->counter;
}

static void ForestStep(const FORESTNIGHT* night) {
    for (int16_t i = 0; i < night->count; ++i) {
        FORESTPAIR* pair = &night->pairs[i];
        switch (pair->state) {
            case FOREST_AWAY:
                if (pair->counter == 0) {
                    ForestPlace(night, i);
                }
                break;
            case FOREST_OPENING:
                if (pair->counter != 0) {
                    ForestShow(night, pair, pair->counter);
                } else {
                    ForestShow(night, pair, 0);
                    pair->counter = static_cast<int16_t>(ForestPick(80) + 10);
                    pair->state = FOREST_OPEN;
                }
                break;
            case FOREST_OPEN:
                if (pair->counter == 0) {
                    pair->state = FOREST_CLOSING;
                    pair->counter = 4;
                }
                break;
            case FOREST_CLOSING:
                if (pair->counter != 0) {
                    ForestShow(night, pair, static_cast<int16_t>(5 - pair->counter));
                } else {
                    ForestBlackOut(night, pair);
                    if (--pair->blinks == 0) {
                        pair->counter = static_cast<int16_t>(ForestPick(forest_safety) + 20);
                        pair->state = FOREST_AWAY;
                    } else {
                        pair->counter = 5;
                        pair->state = FOREST_SHUT;
                    }
                }
                break;
            default:  // shut between blinks
                if (pair->counter == 0) {
                    pair->state = FOREST_OPENING;
                    pair->counter = 4;
                }
                break;
        }
        --pair->counter;
    }
}

// One step every `slowness` continue calls; a slowness below 1, which no step could be counted
// by, steps at every call.
static void ForestWatch(const FORESTNIGHT* night, SAVERCONTINUEPROC keep_going) {
    uint32_t slowness = forest_slowness > 0 ? uint32_t(forest_slowness) : 1;
    uint32_t tick = 0;
    while (keep_going()) {
        tick = (tick + 1) % slowness;
        if (tick == 0) {
            ForestStep(night);
        }
    }
}

static BOOL ForestLoadPictures(FORESTNIGHT* night, HINSTANCE instance) {
    static const char* const names[FOREST_PICTURES] = {"E1", "E2", "E3", "E4", "E5"};
    BOOL all = TRUE;
    for (int16_t k = 0; k < FOREST_PICTURES; ++k) {
        night->pictures[k] = LoadBitmap(instance, names[k]);
        all = all && night->pictures[k];
    }
    return all;
}

static void ForestWait(SAVERCONTINUEPROC keep_going) {
    while (keep_going()) {
    }
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going) {
    FORESTNIGHT night = {};
    night.dc = dc;
    GetWindowRect(window, &night.area);
    SaverSeed(GetTickCount());
    BOOL pictures = ForestLoadPictures(&night, instance);
    // Records that would not fit one segment cannot be had: the run then keeps the screen black
    // and waits to be stopped, as it does for a wildness below 1.
    night.count = forest_wildness > 0 ? forest_wildness : 0;
    DWORD bytes = static_cast<DWORD>(night.count) * sizeof(FORESTPAIR);
    HGLOBAL block =
        bytes && bytes <= 0xFFFF ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes) : HGLOBAL();
    FillRect(dc, &night.area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    if (block && pictures) {
        night.pairs = static_cast<FORESTPAIR*>(GlobalLock(block));
        for (int16_t i = 0; i < night.count; ++i) {
            night.pairs[i].counter = ForestPick(100);
        }
        night.memory = CreateCompatibleDC(dc);
        HGDIOBJ replaced = SelectObject(night.memory, night.pictures[0]);
        ForestWatch(&night, keep_going);
        SelectObject(night.memory, replaced);
        DeleteDC(night.memory);
        GlobalUnlock(block);
    } else {
        ForestWait(keep_going);
    }
    for (HBITMAP picture : night.pictures) {
        if (picture) {
            DeleteObject(picture);
        }
    }
    if (block) {
        GlobalFree(block);
    }
    return 0;
}

static const SAVERDIALOGRULES forest_dialog = {.centre = FALSE,
                                               .check_order = SAVER_CHECK_BY_TABLE,
                                               .box_owner = SAVER_BOX_OWNED_BY_DIALOG,
                                               .caption = nullptr,
                                               .box_style = MB_ICONHAND | MB_OK,
                                               .focus_first = FALSE};

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &forest_dialog);
}
