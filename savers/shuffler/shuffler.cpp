// shuffler: the picture on the screen becomes a sliding-tile puzzle. A grid of square tiles is
// ruled over it, one square is the hole, and again and again a tile next to the hole slides into
// it a pixel a continue call, so that the picture is slowly shuffled.
#include <cstdlib>

#include "saver.h"
#include "shuffler_controls.h"

static int16_t shuffler_enabled;
static int16_t shuffler_dumb;
static int16_t shuffler_black;
static int16_t shuffler_min;
static int16_t shuffler_max;
// The largest tile side: a eighth of the screen's smaller extent, taken at load.
static uint16_t shuffler_limit;

static const char SHUFFLER_MAX_KEY[] = "Max Square Width";

static const SAVERSETTING shuffler_settings[] = {
    {.key = "Shuffler On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SHUFFLER_ENABLED_CONTROL,
     .value = &shuffler_enabled},
    {.key = "Dumb Mode On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SHUFFLER_DUMB_CONTROL,
     .value = &shuffler_dumb},
    {.key = "Black Background",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SHUFFLER_BLACK_CONTROL,
     .value = &shuffler_black},
    {.key = "Min Square Width",
     .kind = SAVER_NUMBER,
     .default_value = 6,
     .control = SHUFFLER_MIN_CONTROL,
     .value = &shuffler_min},
    // Its default is the screen limit, known only at load: ShufflerInitialise reads it again.
    {.key = SHUFFLER_MAX_KEY,
     .kind = SAVER_NUMBER,
     .default_value = 0,
     .control = SHUFFLER_MAX_CONTROL,
     .value = &shuffler_max},
};

static BOOL ShufflerInitialise(HINSTANCE);

extern const SAVERMODULE SAVER_MODULE = {.title = "Shuffler",
                                         .flag_rule = SAVER_YES_UNLESS_N,
                                         SAVER_TABLE(shuffler_settings),
                                         .initialise = ShufflerInitialise};

// The dialog's corrections, all compared unsigned: the sizes in order, each between 2 and the
// screen limit.
static void ShufflerCorrectSizes() {
    uint16_t low = static_cast<uint16_t>(shuffler_min);
    uint16_t high = static_cast<uint16_t>(shuffler_max);
    if (high < low) {
        uint16_t swapped = low;
        low = high;
        high = swapped;
    }
    if (low < 2 || low > shuffler_limit) {
        low = 2;
    }
    if (high > shuffler_limit || high < 2) {
        high = shuffler_limit;
    }
    shuffler_min = static_cast<int16_t>(low);
    shuffler_max = static_cast<int16_t>(high);
}

// WIN.INI may hold sizes the dialog would never write (a minimum of 0, a maximum below the
// minimum); they are corrected as the dialog corrects them.
static BOOL ShufflerInitialise(HINSTANCE) {
    int16_t smaller =
        static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) < GetSystemMetrics(SM_CYSCREEN)
                                 ? GetSystemMetrics(SM_CXSCREEN)
                                 : GetSystemMetrics(SM_CYSCREEN));
    shuffler_limit = static_cast<uint16_t>(std::abs(smaller) / 8);
    shuffler_max = SaverReadNumber(SHUFFLER_MAX_KEY, static_cast<int16_t>(shuffler_limit));
    ShufflerCorrectSizes();
    return TRUE;
}

enum {
    SHUFFLER_UP = 0,
    SHUFFLER_RIGHT = 1,
    SHUFFLER_DOWN = 2,
    SHUFFLER_LEFT = 3,
    SHUFFLER_NONE = 4
};

// One drawing run: the grid, the hole and the last move.
typedef struct SHUFFLERRUN {
    HDC dc;
    int16_t side;
    int16_t columns;
    int16_t rows;
    int16_t hole_column;
    int16_t hole_row;
    int16_t last;
    SAVERCONTINUEPROC keep_going;
} SHUFFLERRUN;

static SHUFFLERRUN shuffler_run;

// A direction that keeps the hole on the grid, drawn as the position allows.
static int16_t ShufflerDirection() {
    BOOL left = shuffler_run.hole_column == 0;
    BOOL top = shuffler_run.hole_row == 0;
    BOOL right = shuffler_run.hole_column == shuffler_run.columns - 1;
    BOOL bottom = shuffler_run.hole_row == shuffler_run.rows - 1;
    if (left && top) {
        return static_cast<int16_t>(1 + SaverRandomBelow(2));
    }
    if (right && bottom) {
        return static_cast<int16_t>((SaverRandomBelow(2) + 3) % 4);
    }
    if (right && top) {
        return static_cast<int16_t>(SaverRandomBelow(2) + 2);
    }
    if (left && bottom) {
        return SaverRandomBelow(2);
    }
    if (left) {
        return SaverRandomBelow(3);
    }
    if (top) {
        return static_cast<int16_t>(SaverRandomBelow(3) + 1);
    }
    if (right) {
        return static_cast<int16_t>((SaverRandomBelow(3) + 2) % 4);
    }
    if (bottom) {
        return static_cast<int16_t>((SaverRandomBelow(3) + 3) % 4);
    }
    return SaverRandomBelow(4);
}

static void ShufflerLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    MoveTo(shuffler_run.dc, x1, y1);
    LineTo(shuffler_run.dc, x2, y2);
}

// The hole moves one square in `direction`; the tile there slides the other way into the hole's
// old square, one pixel a continue call, its former place filled line by line behind it. FALSE
// once the continue callback said stop.
static BOOL ShufflerSlide(int16_t direction) {
    int16_t s = shuffler_run.side;
    int16_t left = static_cast<int16_t>(s * shuffler_run.hole_column);
    int16_t top = static_cast<int16_t>(s * shuffler_run.hole_row);
    static const int16_t column_step[] = {0, 1, 0, -1};
    static const int16_t row_step[] = {-1, 0, 1, 0};
    shuffler_run.hole_column =
        static_cast<int16_t>(shuffler_run.hole_column + column_step[direction]);
    shuffler_run.hole_row = static_cast<int16_t>(shuffler_run.hole_row + row_step[direction]);
    int16_t source_left = static_cast<int16_t>(left + s * column_step[direction]);
    int16_t source_top = static_cast<int16_t>(top + s * row_step[direction]);
    int16_t source_right = static_cast<int16_t>(source_left + s);
    int16_t source_bottom = static_cast<int16_t>(source_top + s);
    // The tile moves against the hole's direction.
    int16_t dx = static_cast<int16_t>(-column_step[direction]);
    int16_t dy = static_cast<int16_t>(-row_step[direction]);
    for (int16_t k = 1; k <= s; ++k) {
        if (!shuffler_run.keep_going()) {
            return FALSE;
        }
        int16_t x = static_cast<int16_t>(source_left + dx * k);
        int16_t y = static_cast<int16_t>(source_top + dy * k);
        BitBlt(shuffler_run.dc, x, y, s, s, shuffler_run.dc, x - dx, y - dy, SRCCOPY);
        if (dy > 0) {
            int16_t row = static_cast<int16_t>(source_top + k - 1);
            ShufflerLine(source_left, row, source_right, row);
        } else if (dx < 0) {
            int16_t column = static_cast<int16_t>(source_right - k);
            ShufflerLine(column, source_top, column, source_bottom);
        } else if (dy < 0) {
            int16_t row = static_cast<int16_t>(source_bottom - k);
            ShufflerLine(source_left, row, source_right, row);
        } else {
            int16_t column = static_cast<int16_t>(source_left + k - 1);
            ShufflerLine(column, source_top, column, source_bottom);
        }
    }
    return TRUE;
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    shuffler_run = SHUFFLERRUN{};
    shuffler_run.dc = dc;
    shuffler_run.keep_going = keep_going;
    shuffler_run.last = SHUFFLER_NONE;
    SaverSeed(GetTickCount());
    shuffler_run.side = static_cast<int16_t>(
        SaverRandomBelow(static_cast<int16_t>(shuffler_max - shuffler_min)) + shuffler_min);
    RECT area;
    GetWindowRect(window, &area);
    shuffler_run.columns = static_cast<int16_t>(area.right / shuffler_run.side);
    shuffler_run.rows = static_cast<int16_t>(area.bottom / shuffler_run.side);
    SaverSeed(GetTickCount());
    COLORREF colour = RGB(0, 0, 0);
    if (!shuffler_black) {
        int16_t first = SaverRandomBelow(256);
        int16_t second = SaverRandomBelow(256);
        int16_t third = SaverRandomBelow(256);
        colour = RGB(static_cast<BYTE>(second), static_cast<BYTE>(third), static_cast<BYTE>(first));
    }
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    for (int16_t k = 0; k <= shuffler_run.columns; ++k) {
        int16_t x = static_cast<int16_t>(k * shuffler_run.side);
        ShufflerLine(x, 0, x, area.bottom);
    }
    for (int16_t k = 0; k <= shuffler_run.rows; ++k) {
        int16_t y = static_cast<int16_t>(k * shuffler_run.side);
        ShufflerLine(0, y, area.right, y);
    }
    SaverSeed(GetTickCount());
    shuffler_run.hole_column = SaverRandomBelow(shuffler_run.columns);
    shuffler_run.hole_row = SaverRandomBelow(shuffler_run.rows);
    while (keep_going()) {
        int16_t direction;
        do {
            direction = ShufflerDirection();
        } while (!shuffler_dumb && shuffler_run.last != SHUFFLER_NONE &&
                 direction == (shuffler_run.last + 2) % 4);
        shuffler_run.last = direction;
        if (!ShufflerSlide(direction)) {
            break;
        }
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
    return 0;
}

// OK corrects the sizes instead of refusing them and never shows a message; the rest is the
// shared dialog.
BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    static const SAVERDIALOGRULES shuffler_dialog = {.centre = FALSE,
                                                     .check_order = SAVER_CHECK_BY_TABLE,
                                                     .box_owner = SAVER_BOX_OWNED_BY_DIALOG,
                                                     .caption = nullptr,
                                                     .box_style = MB_OK,
                                                     .focus_first = FALSE};
    if (message == WM_COMMAND && wparam == IDOK) {
        SaverStoreSettings(dialog, &SAVER_MODULE);
        ShufflerCorrectSizes();
        SaverWriteSettings(&SAVER_MODULE);
        EndDialog(dialog, 1);
        return TRUE;
    }
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &shuffler_dialog);
}
