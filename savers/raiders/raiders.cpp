// RAIDERS: a shooting game that plays itself. A block of 80 invaders fills the upper screen; a
// defender glides along the bottom and shoots whenever it stands under a column, destroying its
// lowest invader; invaders shoot back and now and then one drops down its column. A cleared
// block makes way for a new one.
#include "raiders_controls.h"
#include "saver.h"

static int16_t raiders_enabled;
static int16_t raiders_letter;  // as WIN.INI holds it; the kind flags below come from it
// The kind as four flags, at most one set, except that after a random run "R" and the kind it
// picked are both set.
static BOOL raiders_comet;   // M
static BOOL raiders_saucer;  // P
static BOOL raiders_beetle;  // W
static BOOL raiders_random;  // R

int16_t SHOT(HWND window, HDC dc, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t phase);

static const EXPORTENTRY raiders_exports[] = {{6, "SHOT", EXPORTPROC(SHOT)}};

static const SAVERSETTING raiders_settings[] = {
    {.key = "Raiders On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = RAIDERS_ENABLED_CONTROL,
     .value = &raiders_enabled},
    {.key = "Raiders Invader is",
     .kind = SAVER_CHOICE,
     .default_value = 'M',
     .control = RAIDERS_SAUCER_CONTROL,
     .value = &raiders_letter,
     .choices = "PMWR"},
};

static BOOL RaidersInitialise(HINSTANCE);

extern const SAVERMODULE SAVER_MODULE = {.title = "Raiders",
                                         .flag_rule = SAVER_YES_UNLESS_N,
                                         SAVER_TABLE(raiders_settings),
                                         .initialise = RaidersInitialise,
                                         .extra_exports = raiders_exports,
                                         .extra_export_count = 1};

// A letter other than the four sets no flag: the run then shows beetles and no button is
// checked.
static BOOL RaidersInitialise(HINSTANCE) {
    raiders_comet = raiders_letter == 'M';
    raiders_saucer = raiders_letter == 'P';
    raiders_beetle = raiders_letter == 'W';
    raiders_random = raiders_letter == 'R';
    return TRUE;
}

// One phase of a shot line: drawn in full in a random colour from phase 16 on, erased in full at
// phase 0, and in between its first (16 - phase) sixteenths erased from its origin on. The
// result is what deleting the pen returned.
int16_t SHOT(HWND, HDC dc, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t phase) {
    COLORREF colour = RGB(0, 0, 0);
    int16_t end_y = y1;
    if (phase >= 16) {
        colour = PALETTEINDEX(static_cast<WORD>(1 + SaverRandomBelow(16)));
    } else if (phase > 0) {
        int16_t length = static_cast<int16_t>(y0 > y1 ? y0 - y1 : y1 - y0);
        int16_t eaten = static_cast<int16_t>((16 - phase) * (length / 16));
        end_y = static_cast<int16_t>(y0 > y1 ? y0 - eaten : y0 + eaten);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ before = SelectObject(dc, pen);
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, end_y);
    SelectObject(dc, before);
    return static_cast<int16_t>(DeleteObject(pen));
}

enum { RAIDERS_COLUMNS = 10, RAIDERS_ROWS = 10, RAIDERS_FIRST_ROWS = 8, RAIDERS_DROP_ROW = 8 };

typedef struct RAIDERSSHOT {
    int16_t x0, y0, x1, y1;
    int16_t phase;  // 16 when fired, counting down; -1 when eaten away; 0 when none
} RAIDERSSHOT;

// One drawing run.
typedef struct RAIDERSRUN {
    HDC dc;
    HDC pictures;  // the memory context pictures are copied from
    HBITMAP invader, defender, black, explosions[3];
    int16_t picture_width, picture_height;  // the invader's
    int16_t defender_width, defender_height;
    int16_t column_width, row_height;
    BOOL alive[RAIDERS_COLUMNS][RAIDERS_ROWS];
    int16_t left;  // invaders left in the block
    int16_t x, y;
    int16_t direction;  // +1 right, -1 left
    int16_t steps, run_length;
    int16_t right_limit;
    RAIDERSSHOT defender_shot, invader_shot;
    int16_t last_shot_column;
    int16_t target_column, target_row;
    int16_t drop_count;
} RAIDERSRUN;

static RAIDERSRUN raiders_run;

static void RaidersPut(HBITMAP picture, int16_t x, int16_t y) {
    BITMAP size;
    GetObject(picture, sizeof size, &size);
    SelectObject(raiders_run.pictures, picture);
    BitBlt(raiders_run.dc, x, y, size.bmWidth, size.bmHeight, raiders_run.pictures, 0, 0, SRCCOPY);
}

static void RaidersPutCell(HBITMAP picture, int16_t column, int16_t row) {
    RaidersPut(picture, static_cast<int16_t>(column * raiders_run.column_width + 10),
               static_cast<int16_t>(row * raiders_run.row_height + 10));
}

static void RaidersShot(const RAIDERSSHOT* shot) {
    SHOT(HWND(), raiders_run.dc, shot->x0, shot->y0, shot->x1, shot->y1, shot->phase);
}

static void RaidersFire(RAIDERSSHOT* shot, int16_t x, int16_t y0, int16_t y1) {
    *shot = RAIDERSSHOT{x, y0, x, y1, 16};
    RaidersShot(shot);
}

// A shot in flight is eaten away by one sixteenth.
static void RaidersAge(RAIDERSSHOT* shot) {
    if (shot->phase > 0) {
        --shot->phase;
        RaidersShot(shot);
        if (shot->phase == 0) {
            shot->phase = -1;
        }
    }
}

static void RaidersMoveDefender() {
    if (++raiders_run.steps >= raiders_run.run_length) {
        raiders_run.steps = 0;
        raiders_run.run_length = SaverRandomBelow(400);
        raiders_run.direction = SaverRandomBelow(100) >= 50 ? 1 : -1;
    }
    raiders_run.x = static_cast<int16_t>(raiders_run.x + raiders_run.direction);
    if (raiders_run.x < 0) {
        raiders_run.x = 0;
        raiders_run.direction = 1;
    }
    if (raiders_run.x > raiders_run.right_limit) {
        raiders_run.direction = -1;
    }
}

static void RaidersDrawDefender() {
    RaidersPut(raiders_run.defender, raiders_run.x, raiders_run.y);
    int16_t behind = static_cast<int16_t>(
        raiders_run.direction > 0 ? raiders_run.x - 1 : raiders_run.x + raiders_run.defender_width);
    HGDIOBJ before = SelectObject(raiders_run.dc, GetStockObject(BLACK_PEN));
    MoveTo(raiders_run.dc, behind, raiders_run.y);
    LineTo(raiders_run.dc, behind,
           static_cast<int16_t>(raiders_run.y + raiders_run.defender_height));
    SelectObject(raiders_run.dc, before);
}

// The defender stands under column `column`: the lowest invader there, if any, dies.
static void RaidersTarget(int16_t column) {
    int16_t row = RAIDERS_DROP_ROW;
    while (!raiders_run.alive[column][row] && row > 0) {
        --row;
    }
    if (raiders_run.alive[column][row]) {
        int16_t x = static_cast<int16_t>(raiders_run.x + raiders_run.picture_width / 2);
        RaidersFire(
            &raiders_run.defender_shot, x, raiders_run.y,
            static_cast<int16_t>(row * raiders_run.row_height + raiders_run.picture_height + 10));
        int16_t kind = SaverRandomBelow(3);
        raiders_run.alive[column][row] = FALSE;
        RaidersPutCell(raiders_run.explosions[kind], column, row);
        raiders_run.last_shot_column = column;
        --raiders_run.left;
    }
    raiders_run.target_column = column;
    raiders_run.target_row = row;
}

// Every 50 steps a column's top invader may move to just below the column's lowest.
static void RaidersDrop() {
    if (raiders_run.drop_count < 50) {
        return;
    }
    raiders_run.drop_count = 0;
    int16_t column = SaverRandomBelow(RAIDERS_COLUMNS);
    int16_t top = 0;
    while (top < RAIDERS_FIRST_ROWS && !raiders_run.alive[column][top]) {
        ++top;
    }
    if (top == RAIDERS_FIRST_ROWS || column == raiders_run.last_shot_column ||
        raiders_run.alive[column][RAIDERS_DROP_ROW]) {
        return;
    }
    raiders_run.alive[column][top] = FALSE;
    RaidersPutCell(raiders_run.black, column, top);
    int16_t row = static_cast<int16_t>(top + 1);
    while (row < RAIDERS_DROP_ROW && raiders_run.alive[column][row]) {
        ++row;
    }
    raiders_run.alive[column][row] = TRUE;
    RaidersPutCell(raiders_run.invader, column, row);
}

// A random column other than the defender's fires from its lowest invader down to the bottom.
static void RaidersInvadersFire(int16_t defender_column, int16_t bottom) {
    int16_t column = SaverRandomBelow(RAIDERS_COLUMNS);
    if (column == defender_column) {
        return;
    }
    if (raiders_run.invader_shot.phase > 0) {
        raiders_run.invader_shot.phase = 0;
        RaidersShot(&raiders_run.invader_shot);
    }
    int16_t row = RAIDERS_DROP_ROW;
    while (row >= 0 && !raiders_run.alive[column][row]) {
        --row;
    }
    if (row < 0) {
        return;
    }
    RaidersFire(
        &raiders_run.invader_shot,
        static_cast<int16_t>(column * raiders_run.column_width + raiders_run.picture_width / 2 +
                             10),
        static_cast<int16_t>(row * raiders_run.row_height + raiders_run.picture_height + 10),
        bottom);
}

static void RaidersStep(int16_t bottom) {
    ++raiders_run.drop_count;
    RaidersMoveDefender();
    RaidersAge(&raiders_run.defender_shot);
    RaidersAge(&raiders_run.invader_shot);
    RaidersDrawDefender();
    int16_t offset = static_cast<int16_t>(raiders_run.x - 10);
    if (offset < 0 || offset % raiders_run.column_width != 0) {
        return;
    }
    if (raiders_run.defender_shot.phase != 0) {
        raiders_run.defender_shot.phase = 0;
        RaidersShot(&raiders_run.defender_shot);
        RaidersPutCell(raiders_run.black, raiders_run.target_column, raiders_run.target_row);
    }
    int16_t column = static_cast<int16_t>(offset / raiders_run.column_width);
    RaidersTarget(column);
    RaidersDrop();
    RaidersInvadersFire(column, bottom);
}

static void RaidersNewBlock(const RECT* area) {
    FillRect(raiders_run.dc, area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    raiders_run.drop_count = 0;
    for (auto& column : raiders_run.alive) {
        for (BOOL& cell : column) {
            cell = FALSE;
        }
    }
    for (int16_t row = 0; row < RAIDERS_FIRST_ROWS; ++row) {
        for (int16_t column = 0; column < RAIDERS_COLUMNS; ++column) {
            RaidersPutCell(raiders_run.invader, column, row);
            raiders_run.alive[column][row] = TRUE;
        }
    }
    raiders_run.left = RAIDERS_COLUMNS * RAIDERS_FIRST_ROWS;
    raiders_run.y = static_cast<int16_t>(area->bottom - raiders_run.defender_height);
    raiders_run.direction = 1;
    RaidersPut(raiders_run.defender, raiders_run.x, raiders_run.y);
    raiders_run.defender_shot = RAIDERSSHOT{};
    raiders_run.invader_shot = RAIDERSSHOT{};
    raiders_run.last_shot_column = 0;
}

// A random kind is picked per run; the pick stays in memory beside "R".
static void RaidersPickKind() {
    if (!raiders_random) {
        return;
    }
    int16_t pick = SaverRandomBelow(3);
    raiders_saucer = pick == 0;
    raiders_beetle = pick == 1;
    raiders_comet = pick == 2;
}

static int16_t RaidersWidth(HBITMAP picture, int16_t* height) {
    BITMAP size;
    GetObject(picture, sizeof size, &size);
    *height = size.bmHeight;
    return size.bmWidth;
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going) {
    raiders_run = RAIDERSRUN{};
    raiders_run.dc = dc;
    RECT area;
    GetWindowRect(window, &area);
    SaverSeed(GetTickCount());
    raiders_run.run_length = SaverRandomBelow(400);
    RaidersPickKind();
    LPCSTR invader = raiders_comet ? "CometBit" : raiders_saucer ? "SaucerBit" : "BeetleBit";
    LPCSTR defender = raiders_comet ? "BaseBit" : raiders_saucer ? "BeetleBit" : "SaucerBit";
    raiders_run.invader = LoadBitmap(instance, invader);
    raiders_run.defender = LoadBitmap(instance, defender);
    raiders_run.black = LoadBitmap(instance, "BlackBit");
    raiders_run.explosions[0] = LoadBitmap(instance, "Expl1Bit");
    raiders_run.explosions[1] = LoadBitmap(instance, "Expl2Bit");
    raiders_run.explosions[2] = LoadBitmap(instance, "Expl3Bit");
    raiders_run.pictures = CreateCompatibleDC(dc);
    HGDIOBJ first = SelectObject(raiders_run.pictures, raiders_run.black);
    raiders_run.column_width = static_cast<int16_t>(area.right / RAIDERS_COLUMNS);
    raiders_run.row_height = static_cast<int16_t>(area.bottom / RAIDERS_ROWS);
    raiders_run.picture_width = RaidersWidth(raiders_run.invader, &raiders_run.picture_height);
    raiders_run.defender_width = RaidersWidth(raiders_run.defender, &raiders_run.defender_height);
    raiders_run.right_limit = static_cast<int16_t>(area.right - raiders_run.picture_width - 1);
    raiders_run.x = static_cast<int16_t>(area.right / 2);
    while (keep_going()) {
        RaidersNewBlock(&area);
        while (raiders_run.left > 0 && keep_going()) {
            RaidersStep(area.bottom);
        }
    }
    SelectObject(raiders_run.pictures, first);
    DeleteDC(raiders_run.pictures);
    HBITMAP loaded[] = {raiders_run.invader,       raiders_run.defender,
                        raiders_run.black,         raiders_run.explosions[0],
                        raiders_run.explosions[1], raiders_run.explosions[2]};
    for (HBITMAP picture : loaded) {
        DeleteObject(picture);
    }
    return 0;
}

static void RaidersShowKind(HWND dialog) {
    CheckDlgButton(dialog, RAIDERS_SAUCER_CONTROL, raiders_saucer);
    CheckDlgButton(dialog, RAIDERS_COMET_CONTROL, raiders_comet);
    CheckDlgButton(dialog, RAIDERS_BEETLE_CONTROL, raiders_beetle);
    CheckDlgButton(dialog, RAIDERS_RANDOM_CONTROL, raiders_random);
}

// The letter OK writes: "R" when random (whatever a run picked), else the kind that is set; 0
// when none is (WIN.INI held another letter), which leaves WIN.INI's value as it stands.
static char RaidersKindLetter() {
    return raiders_random   ? 'R'
           : raiders_saucer ? 'P'
           : raiders_comet  ? 'M'
           : raiders_beetle ? 'W'
                            : 0;
}

// A click on a radio button changes the kind in memory at once, even if the dialog is then
// cancelled; Escape cancels without writing.
BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CheckDlgButton(dialog, RAIDERS_ENABLED_CONTROL, static_cast<UINT>(raiders_enabled));
        RaidersShowKind(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (wparam) {
        case RAIDERS_SAUCER_CONTROL:
        case RAIDERS_COMET_CONTROL:
        case RAIDERS_BEETLE_CONTROL:
        case RAIDERS_RANDOM_CONTROL:
            raiders_saucer = wparam == RAIDERS_SAUCER_CONTROL;
            raiders_comet = wparam == RAIDERS_COMET_CONTROL;
            raiders_beetle = wparam == RAIDERS_BEETLE_CONTROL;
            raiders_random = wparam == RAIDERS_RANDOM_CONTROL;
            RaidersShowKind(dialog);
            return FALSE;
        case IDOK: {
            raiders_enabled = IsDlgButtonChecked(dialog, RAIDERS_ENABLED_CONTROL) ? 1 : 0;
            SaverWriteFlag(raiders_settings[0].key, raiders_enabled);
            char letter = RaidersKindLetter();
            if (letter) {
                raiders_letter = letter;
                SaverWriteLetter(raiders_settings[1].key, letter);
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}
