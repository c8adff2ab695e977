// TRAILS: a filled rectangle spanned between two wandering corners, drawn again and again as
// they move, leaves a trail of `Trails Trail Length` rectangles whose colour drifts; the oldest
// is erased as each new one comes. On a 256-colour display it draws in a 236-colour palette of
// its own, a colour walk out and back, and animates it: each new rectangle repaints its palette
// entry, so every rectangle sharing the entry changes with it.
#include "trails.h"

static int16_t trails_enabled;
static int16_t trails_default_colours;
static int16_t trails_fixed_colours;
static int16_t trails_length;
static int16_t trails_variation;
static int16_t trails_turbulence;

enum {
    TRAILS_DEFAULT_BOX = 21,
    TRAILS_FIXED_BOX = 22,
    TRAILS_LENGTH_FIELD = 11,
    TRAILS_VARIATION_FIELD = 12,
    TRAILS_TURBULENCE_FIELD = 13,
};

// In the order the keys are written.
static const SAVERSETTING trails_settings[] = {
    {.key = "Trails On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 23,
     .value = &trails_enabled},
    {.key = "Trails Default Colors",
     .kind = SAVER_FLAG,
     .default_value = 0,
     .control = TRAILS_DEFAULT_BOX,
     .value = &trails_default_colours},
    {.key = "Trails Fixed Colors",
     .kind = SAVER_FLAG,
     .default_value = 0,
     .control = TRAILS_FIXED_BOX,
     .value = &trails_fixed_colours},
    {.key = "Trails Trail Length",
     .kind = SAVER_NUMBER,
     .default_value = 32,
     .control = TRAILS_LENGTH_FIELD,
     .low = 10,
     .high = TRAILS_RING,
     .message = "The trail length must be between 10 and 1000",
     .value = &trails_length},
    {.key = "Trails Color Variation",
     .kind = SAVER_NUMBER,
     .default_value = 10,
     .control = TRAILS_VARIATION_FIELD,
     .low = 0,
     .high = 256,
     .message = "The color variation must be between 0 and 256",
     .value = &trails_variation},
    {.key = "Trails Turbulence",
     .kind = SAVER_NUMBER,
     .default_value = 4,
     .control = TRAILS_TURBULENCE_FIELD,
     .low = 1,
     .high = 100,
     .message = "The turbulence must be between 1 and 100",
     .value = &trails_turbulence},
};

// Unlike the other modules of its group, a flag is yes only when it begins with "y".
extern const SAVERMODULE SAVER_MODULE = {
    .title = "Trails", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(trails_settings)};

enum { TRAILS_COLOURS = 236, TRAILS_PALETTE_ROOM = 256 };

TRAILSRECT trails_ring[TRAILS_RING];
HDC trails_dc;

// The drifting colour: each component walks by up to `variation` a rectangle and turns at 0
// and 255.
typedef struct TRAILSCOLOUR {
    int16_t value[3];
    int16_t direction[3];
} TRAILSCOLOUR;

static TRAILSCOLOUR trails_colour;
static BOOL trails_palette_mode;
static HPALETTE trails_palette;
static HGLOBAL trails_palette_block;
static LOGPALETTE* trails_entries;

RECT TrailsOrdered(const TRAILSRECT* slot) {
    RECT r;
    SetRect(&r, slot->c[0] < slot->c[2] ? slot->c[0] : slot->c[2],
            slot->c[1] < slot->c[3] ? slot->c[1] : slot->c[3],
            slot->c[0] < slot->c[2] ? slot->c[2] : slot->c[0],
            slot->c[1] < slot->c[3] ? slot->c[3] : slot->c[1]);
    return r;
}

void TrailsFill(const RECT* rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(trails_dc, rect, brush);
    DeleteObject(brush);
}

static void TrailsStartColour(void) {
    for (int16_t& value : trails_colour.value) {
        value = SaverRandomBelow(256);
    }
    for (int16_t& direction : trails_colour.direction) {
        direction = SaverRandomBelow(2) != 0 ? 1 : -1;
    }
}

static void TrailsDriftColour(int16_t variation) {
    for (int k = 0; k < 3; ++k) {
        int16_t& value = trails_colour.value[k];
        value =
            static_cast<int16_t>(value + trails_colour.direction[k] *
                                             SaverRandomBelow(static_cast<int16_t>(variation + 1)));
        if (value < 0 || value > 255) {
            value = value < 0 ? 0 : 255;
            trails_colour.direction[k] = static_cast<int16_t>(-trails_colour.direction[k]);
        }
    }
}

static PALETTEENTRY TrailsEntry(void) {
    return {BYTE(trails_colour.value[0]), BYTE(trails_colour.value[1]),
            BYTE(trails_colour.value[2]), PC_RESERVED};
}

// The palette of its own, where the display has 236 colours free for it and the user did not ask
// for plain colours: a colour walk out and back, symmetric about its middle, every entry kept
// for animation. Otherwise plain RGB colours.
static void TrailsSetPalette(int16_t variation) {
    trails_palette_mode = FALSE;
    int shift = GetDeviceCaps(trails_dc, PLANES) * GetDeviceCaps(trails_dc, BITSPIXEL);
    // In 16 bits, as the display's colours were always counted: 16 bits and more come out as 0.
    int16_t free_colours = static_cast<int16_t>(static_cast<int16_t>(shift < 16 ? 1 << shift : 0) -
                                                GetDeviceCaps(trails_dc, NUMCOLORS));
    if (free_colours < TRAILS_COLOURS || trails_default_colours) {
        return;
    }
    trails_palette_block = GlobalAlloc(GMEM_MOVEABLE, 4 + TRAILS_PALETTE_ROOM * 4);
    if (!trails_palette_block) {
        return;
    }
    trails_entries = static_cast<LOGPALETTE*>(GlobalLock(trails_palette_block));
    trails_palette_mode = TRUE;
    trails_entries->palVersion = 0x300;
    trails_entries->palNumEntries = TRAILS_COLOURS;
    TrailsStartColour();
    for (int16_t i = 0; i < TRAILS_COLOURS / 2; ++i) {
        TrailsDriftColour(variation);
        trails_entries->palPalEntry[i] = TrailsEntry();
        trails_entries->palPalEntry[TRAILS_COLOURS - 1 - i] = TrailsEntry();
    }
    trails_palette = CreatePalette(trails_entries);
    SelectPalette(trails_dc, trails_palette, FALSE);
    UnrealizeObject(trails_palette);
    RealizePalette(trails_dc);
}

static void TrailsReleasePalette(void) {
    if (trails_palette) {
        DeleteObject(trails_palette);
        trails_palette = HPALETTE();
    }
    if (trails_palette_block) {
        GlobalUnlock(trails_palette_block);
        GlobalFree(trails_palette_block);
        trails_palette_block = HGLOBAL();
        trails_entries = nullptr;
    }
}

// The newest rectangle: in palette mode its colour is palette entry counter mod 236, which it
// first repaints with the current colour unless the palette is to stay fixed.
static void TrailsDraw(int16_t slot, int16_t counter) {
    RECT r = TrailsOrdered(&trails_ring[slot]);
    if (r.left == r.right || r.top == r.bottom) {
        return;
    }
    COLORREF colour;
    if (trails_palette_mode) {
        int16_t k = static_cast<int16_t>(counter % TRAILS_COLOURS);
        if (!trails_fixed_colours) {
            trails_entries->palPalEntry[k] = TrailsEntry();
            AnimatePalette(trails_palette, 0, TRAILS_COLOURS, trails_entries->palPalEntry);
            RealizePalette(trails_dc);
        }
        colour = PALETTEINDEX(WORD(k));
    } else {
        colour = RGB(trails_colour.value[0], trails_colour.value[1], trails_colour.value[2]);
    }
    TrailsFill(&r, colour);
}

static int16_t TrailsAbs(int16_t v) {
    return v < 0 ? static_cast<int16_t>(-v) : v;
}

// The corners' motion: each coordinate accelerates towards its target, reflects off the edges,
// and at every continue call gets a new target and a new speed.
typedef struct TRAILSMOTION {
    int16_t limit[4], target[4], velocity[4], acceleration[4];
} TRAILSMOTION;

static void TrailsRetarget(TRAILSMOTION* m, const TRAILSRECT* newest) {
    for (int i = 0; i < 4; ++i) {
        int j = (i + 2) % 4;
        int16_t w = static_cast<int16_t>((TrailsAbs(m->velocity[j]) / 2 + 1) * 2);
        int nv = m->velocity[i] + w / 2 - SaverRandomBelow(w);
        nv = nv < -64 ? -64 : nv > 64 ? 64 : nv;
        // The two corners drawing apart along this axis turn towards each other.
        if ((m->velocity[j] - m->velocity[i]) * (newest->c[j] - newest->c[i]) > 0) {
            nv = -nv;
        }
        m->velocity[i] = static_cast<int16_t>(nv);
        m->target[i] = SaverRandomBelow(m->limit[i]);
    }
}

static void TrailsStep(TRAILSMOTION* m, const TRAILSRECT* previous, TRAILSRECT* next) {
    for (int i = 0; i < 4; ++i) {
        m->velocity[i] = static_cast<int16_t>(m->velocity[i] + m->acceleration[i]);
        int p = previous->c[i] + m->velocity[i] / 8;
        m->acceleration[i] = static_cast<int16_t>((m->target[i] - p) / 64);
        if (p >= m->limit[i]) {
            p = 2 * m->limit[i] - p;
            m->velocity[i] = static_cast<int16_t>(-m->velocity[i]);
        }
        if (p < 0) {
            p = -p;
            m->velocity[i] = static_cast<int16_t>(-m->velocity[i]);
        }
        next->c[i] = static_cast<int16_t>(p);
    }
}

static void TrailsAnimate(int16_t right, int16_t bottom, SAVERCONTINUEPROC keep_going) {
    // WIN.INI may hold anything: the run keeps to the dialog's ranges, which the ring and the
    // division by the turbulence need.
    int16_t trail = SaverRunValue(&SAVER_MODULE, &trails_length);
    int16_t variation = SaverRunValue(&SAVER_MODULE, &trails_variation);
    int16_t turbulence = SaverRunValue(&SAVER_MODULE, &trails_turbulence);
    TrailsStartColour();
    TRAILSMOTION m;
    const int16_t limits[4] = {right, bottom, right, bottom};
    for (int i = 0; i < 4; ++i) {
        m.limit[i] = limits[i];
        m.target[i] = static_cast<int16_t>(limits[i] / 2);
    }
    for (int i = 0; i < 4; ++i) {
        m.velocity[i] = static_cast<int16_t>(SaverRandomBelow(128) - 64);
        trails_ring[0].c[i] =
            static_cast<int16_t>(SaverRandomBelow(static_cast<int16_t>(m.limit[i] - 50)) + 25);
        m.acceleration[i] = static_cast<int16_t>((m.target[i] - trails_ring[0].c[i]) / 64);
    }
    int16_t idx = 1, prev = 0, counter = 1, steps = 1;
    BOOL full = FALSE;
    while (keep_going()) {
        for (int16_t n = 0; n < steps; ++n) {
            if (idx >= trail) {
                idx = 0;
                full = TRUE;
            }
            if (full) {
                TrailsErase(idx, trail);
            }
            TrailsStep(&m, &trails_ring[prev], &trails_ring[idx]);
            TrailsDriftColour(variation);
            TrailsDraw(idx, counter);
            if (++counter > 4096) {
                counter = static_cast<int16_t>(counter - 10 * TRAILS_COLOURS);
            }
            prev = idx;
            ++idx;
        }
        TrailsRetarget(&m, &trails_ring[prev]);
        const int16_t* v = m.velocity;
        steps =
            static_cast<int16_t>(((v[0] / 4) * (v[2] / 4) + (v[1] / 4) * (v[3] / 4)) / turbulence);
        if (steps < 1) {
            steps = 1;
        }
    }
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    FillRect(dc, &area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SaverSeed(GetTickCount());
    HWND had_focus = SetFocus(window);
    HWND focused = GetFocus();
    trails_dc = GetDC(focused);
    int16_t variation = SaverRunValue(&SAVER_MODULE, &trails_variation);
    TrailsSetPalette(variation);
    TrailsAnimate(area.right, area.bottom, keep_going);
    ReleaseDC(focused, trails_dc);
    trails_dc = HDC();
    TrailsReleasePalette();
    SetFocus(had_focus);
    return 0;
}

// Enables or disables a control as the dialog manager does: its style's disabled bit, then the
// enable message with the new state.
static void DlgItemEnable(HWND dialog, int id, BOOL enable) {
    HWND item = GetDlgItem(dialog, id);
    LONG style = GetWindowLong(item, GWL_STYLE);
    style = enable ? LONG(style & ~LONG(WS_DISABLED)) : LONG(style | LONG(WS_DISABLED));
    SetWindowLong(item, GWL_STYLE, style);
    SendMessage(item, WM_ENABLE, WPARAM(enable), 0);
}

// "Fixed Colors" only matters with a palette of its own, so it is enabled only while "Default
// Colors" is clear.
static void TrailsEnableFixed(HWND dialog) {
    DlgItemEnable(dialog, TRAILS_FIXED_BOX, !IsDlgButtonChecked(dialog, TRAILS_DEFAULT_BOX));
}

// A refused number's box carries the field's name as its caption.
static LPCSTR TrailsCaptionOf(WORD control) {
    switch (control) {
        case TRAILS_LENGTH_FIELD:
            return "Trail Length";
        case TRAILS_VARIATION_FIELD:
            return "Color Variation";
        default:
            return "Turbulence";
    }
}

static const SAVERDIALOGRULES trails_dialog = {.centre = FALSE,
                                               .check_order = SAVER_CHECK_BY_TABLE,
                                               .box_owner = SAVER_BOX_OWNED_BY_DIALOG,
                                               .caption = nullptr,
                                               .box_style = MB_ICONSTOP | MB_OK,
                                               .focus_first = TRUE};

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &trails_dialog);
        TrailsEnableFixed(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && wparam == TRAILS_DEFAULT_BOX) {
        TrailsEnableFixed(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && wparam == IDOK) {
        const SAVERSETTING* refused =
            SaverFirstRefused(dialog, &SAVER_MODULE, trails_dialog.check_order);
        if (refused) {
            SAVERDIALOGRULES rules = trails_dialog;
            rules.caption = TrailsCaptionOf(refused->control);
            SaverRefuse(dialog, refused, &rules);
            return TRUE;
        }
    }
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &trails_dialog);
}
