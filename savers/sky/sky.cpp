// sky: small stars twinkle on a black screen. Each lights up at a random place, runs up a ramp
// of colours from deep blue through white to red and back down, goes dark and reappears
// elsewhere. The stars live as long as the library: a new run goes on where the last one left
// every star.
#include "saver.h"
#include "sky_controls.h"

static int16_t sky_enabled;
static int16_t sky_count;

static const SAVERSETTING sky_settings[] = {
    {.key = "Sky On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SKY_ENABLED_CONTROL,
     .value = &sky_enabled},
    {.key = "Sky Num Stars",
     .kind = SAVER_NUMBER,
     .default_value = 50,
     .control = SKY_COUNT_CONTROL,
     .low = 0,
     .high = 200,
     .message = "Number of stars must be less or equal than 200",
     .value = &sky_count},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Sky in the Night", .flag_rule = SAVER_YES_UNLESS_N, SAVER_TABLE(sky_settings)};

enum {
    SKY_MOST_STARS = 200,
    SKY_BRIGHTEST = 15,  // the phase at the top of the ramp
};

// Its phase runs 0 to 15, then -15 to -1; the colour is the ramp's at the phase's magnitude.
typedef struct SKYSTAR {
    int16_t x;
    int16_t y;
    int16_t phase;
} SKYSTAR;

// Zero at load: every star starts dark at (0, 0).
static SKYSTAR sky_stars[SKY_MOST_STARS];

static constexpr COLORREF sky_ramp[] = {
    PALETTERGB(0, 0, 0),       PALETTERGB(0, 0, 48),     PALETTERGB(0, 48, 112),
    PALETTERGB(0, 80, 176),    PALETTERGB(0, 96, 255),   PALETTERGB(0, 144, 255),
    PALETTERGB(0, 240, 255),   PALETTERGB(64, 255, 255), PALETTERGB(128, 255, 255),
    PALETTERGB(255, 255, 255), PALETTERGB(255, 255, 96), PALETTERGB(255, 255, 48),
    PALETTERGB(255, 144, 0),   PALETTERGB(255, 80, 0),   PALETTERGB(255, 32, 0),
    PALETTERGB(255, 15, 0),
};

static const int32_t SKY_BUSY_WAIT = 100;

// Refused counts change the one in memory: a cancelled dialog leaves 200 stars for the next run.
static const SAVERDIALOGRULES sky_dialog = {
    .centre = FALSE,
    .check_order = SAVER_CHECK_BY_TABLE,
    .box_owner = SAVER_BOX_OWNED_BY_DIALOG,
    .caption = "Error",
    .box_style = MB_ICONINFORMATION,
    .focus_first = FALSE,
};

// One star a step: it moves on in its phase (and to a new place once dark), and shows the
// ramp's colour where it stood.
static void SkyTwinkle(HDC dc, SKYSTAR* star, const RECT* area) {
    int16_t x = star->x;
    int16_t y = star->y;
    int16_t phase = star->phase;
    star->phase = static_cast<int16_t>(phase + 1);
    if (phase == 0) {
        star->x = SaverRandomBelow(static_cast<int16_t>(area->right));
        star->y = SaverRandomBelow(static_cast<int16_t>(area->bottom));
    }
    if (phase >= SKY_BRIGHTEST) {
        star->phase = static_cast<int16_t>(-phase);
    }
    COLORREF colour = sky_ramp[phase < 0 ? -phase : phase];
    SetPixel(dc, x, y, colour);
    SetPixel(dc, x - 1, y, colour);
    SetPixel(dc, x + 1, y, colour);
    SetPixel(dc, x, y - 1, colour);
    SetPixel(dc, x, y + 1, colour);
    // A short fixed pause the compiler may not drop.
    volatile int32_t count = 1;
    while (count < SKY_BUSY_WAIT) {
        count = count + 1;
    }
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    SaverSeed(GetTickCount());
    FillRect(dc, &area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // WIN.INI may hold more stars than the table has; with none the sky stays dark.
    uint16_t count = static_cast<uint16_t>(sky_count);
    if (count > SKY_MOST_STARS) {
        count = SKY_MOST_STARS;
    }
    uint16_t current = 0;
    while (keep_going()) {
        if (!count) {
            continue;
        }
        SkyTwinkle(dc, &sky_stars[current], &area);
        current = static_cast<uint16_t>((current + SaverRandomBelow(4)) % count);
    }
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && wparam == IDOK) {
        const SAVERSETTING* refused =
            SaverFirstRefused(dialog, &SAVER_MODULE, SAVER_CHECK_BY_TABLE);
        if (refused) {
            // The box only: the field keeps its text and the focus stays where it was.
            MessageBox(dialog, refused->message, sky_dialog.caption, sky_dialog.box_style);
            sky_count = SKY_MOST_STARS;
            return TRUE;
        }
    }
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &sky_dialog);
}
