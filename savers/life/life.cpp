// life: Conway's Game of Life on square cells over the whole screen. A random field is sown and
// generations follow, with a pause counted in continue calls after each; a field that freezes,
// blinks with period two or has run its generations makes way for a new one. Only cells that are
// born or die are drawn.
#include <cstring>

#include "life_controls.h"
#include "saver.h"

static int16_t life_enabled;
static int16_t life_colours;
static int16_t life_iterations;
static int16_t life_size;
static int16_t life_delay;
static int16_t life_sparseness;

static const SAVERSETTING life_settings[] = {
    {.key = "Life On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = LIFE_ENABLED_CONTROL,
     .value = &life_enabled},
    {.key = "Life Colors",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = LIFE_COLOURS_CONTROL,
     .value = &life_colours},
    {.key = "Life Iterations",
     .kind = SAVER_NUMBER,
     .default_value = 25,
     .control = LIFE_ITERATIONS_CONTROL,
     .low = 2,
     .high = 32767,
     .message = "Number of iterations must be at least 2",
     .value = &life_iterations},
    {.key = "Life Size",
     .kind = SAVER_NUMBER,
     .default_value = 20,
     .control = LIFE_SIZE_CONTROL,
     .low = 8,
     .high = 64,
     .message = "Cell size must be between 8 and 64",
     .value = &life_size},
    {.key = "Life Delay",
     .kind = SAVER_SIGNED,
     .default_value = 250,
     .control = LIFE_DELAY_CONTROL,
     .low = 0,
     .high = 32767,
     .message = "Delay cannot be a negative number",
     .value = &life_delay},
    {.key = "Life Sparseness",
     .kind = SAVER_NUMBER,
     .default_value = 6,
     .control = LIFE_SPARSENESS_CONTROL,
     .low = 2,
     .high = 32767,
     .message = "Sparseness must be at least 2",
     .value = &life_sparseness},
};

extern const SAVERMODULE SAVER_MODULE = {.title = "Life Saver (no pun intended)",
                                         .flag_rule = SAVER_YES_UNLESS_N,
                                         SAVER_TABLE(life_settings)};

static const SAVERDIALOGRULES life_dialog = {
    .centre = FALSE,
    .check_order = SAVER_CHECK_BY_TABLE,
    .box_owner = SAVER_BOX_OWNED_BY_FOCUS,
    .caption = "Value out of range",
    .box_style = MB_ICONSTOP | MB_OK,
    .focus_first = FALSE,
};

static const BYTE LIFE_ALIVE = 0x80;
static const BYTE LIFE_COUNT = 0x7F;

// One drawing run: the field's shape, the three grids in their roles, the brushes.
typedef struct LIFERUN {
    HDC dc;
    int16_t size;
    int16_t columns;
    int16_t rows;
    WORD stride;  // bytes per column of a grid: rows + 2
    DWORD grid_bytes;
    BYTE* current;
    BYTE* next;
    BYTE* previous;
    HBRUSH black;
    HBRUSH cells;
    HBRUSH coloured;  // the field's own brush, when colours are on
    int16_t iterations;
    int16_t delay;
    int16_t sparseness;
    SAVERCONTINUEPROC keep_going;
} LIFERUN;

static LIFERUN life_run;

static BYTE* LifeCell(BYTE* grid, int16_t column, int16_t row) {
    return grid + static_cast<DWORD>(column) * life_run.stride + static_cast<DWORD>(row);
}

// A change of the cell's life bit, with the matching change of its eight neighbours' counts.
static void LifeSet(BYTE* grid, int16_t column, int16_t row, BOOL alive) {
    BYTE* cell = LifeCell(grid, column, row);
    *cell = static_cast<BYTE>(alive ? (*cell | LIFE_ALIVE) : (*cell & LIFE_COUNT));
    int16_t change = alive ? 1 : -1;
    for (int16_t dx = -1; dx <= 1; ++dx) {
        for (int16_t dy = -1; dy <= 1; ++dy) {
            if (dx || dy) {
                BYTE* neighbour = LifeCell(grid, static_cast<int16_t>(column + dx),
                                           static_cast<int16_t>(row + dy));
                *neighbour = static_cast<BYTE>(*neighbour + change);
            }
        }
    }
}

static void LifePaint(int16_t column, int16_t row, HBRUSH brush) {
    int16_t size = life_run.size;
    RECT cell = {static_cast<int16_t>(size * (column - 1)), static_cast<int16_t>(size * (row - 1)),
                 static_cast<int16_t>(size * column), static_cast<int16_t>(size * row)};
    FillRect(life_run.dc, &cell, brush);
}

// FALSE once the continue callback said stop.
static BOOL LifePause() {
    for (int16_t i = 0; i < life_run.delay; ++i) {
        if (!life_run.keep_going()) {
            return FALSE;
        }
    }
    return TRUE;
}

static void LifeFieldColour() {
    if (!life_colours) {
        return;  // the stock white brush
    }
    if (life_run.coloured != HBRUSH()) {
        DeleteObject(life_run.coloured);
    }
    int16_t first, second, third;
    do {
        first = SaverRandomBelow(256);
        second = SaverRandomBelow(256);
        third = SaverRandomBelow(256);
    } while (first == 0 && second == 0 && third == 0);
    life_run.coloured = CreateSolidBrush(
        RGB(static_cast<BYTE>(third), static_cast<BYTE>(second), static_cast<BYTE>(first)));
    life_run.cells = life_run.coloured;
}

static void LifeSow(const RECT* area) {
    FillRect(life_run.dc, area, life_run.black);
    std::memset(life_run.current, 0, life_run.grid_bytes);
    for (int16_t row = 1; row <= life_run.rows; ++row) {
        for (int16_t column = 1; column <= life_run.columns; ++column) {
            if (SaverRandomBelow(life_run.sparseness) == 0) {
                LifeSet(life_run.current, column, row, TRUE);
                LifePaint(column, row, life_run.cells);
            }
        }
    }
}

// Builds the next generation from the current one, drawing the cells that change; FALSE once
// the continue callback said stop (after a row).
static BOOL LifeGeneration() {
    std::memcpy(life_run.next, life_run.current, life_run.grid_bytes);
    for (int16_t row = 1; row <= life_run.rows; ++row) {
        for (int16_t column = 1; column <= life_run.columns; ++column) {
            BYTE cell = *LifeCell(life_run.current, column, row);
            BYTE neighbours = cell & LIFE_COUNT;
            if ((cell & LIFE_ALIVE) && neighbours != 2 && neighbours != 3) {
                LifeSet(life_run.next, column, row, FALSE);
                LifePaint(column, row, life_run.black);
            } else if (!(cell & LIFE_ALIVE) && neighbours == 3) {
                LifeSet(life_run.next, column, row, TRUE);
                LifePaint(column, row, life_run.cells);
            }
        }
        if (!life_run.keep_going()) {
            return FALSE;
        }
    }
    BYTE* scratch = life_run.previous;
    life_run.previous = life_run.current;
    life_run.current = life_run.next;
    life_run.next = scratch;
    return TRUE;
}

// One field, from its sowing to its last generation; FALSE once the run is to end.
static BOOL LifeField(const RECT* area) {
    LifeFieldColour();
    LifeSow(area);
    if (!LifePause()) {
        return FALSE;
    }
    for (int16_t k = 0; k < life_run.iterations;) {
        if (!LifeGeneration() || !LifePause()) {
            return FALSE;
        }
        // Still: the new generation equals the one before it. Period two: it equals the one
        // before that, which the scratch grid holds from the second generation on.
        if (std::memcmp(life_run.current, life_run.previous, life_run.grid_bytes) == 0 ||
            (k >= 1 && std::memcmp(life_run.current, life_run.next, life_run.grid_bytes) == 0)) {
            return TRUE;
        }
        ++k;
    }
    return TRUE;
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    SaverSeed(GetTickCount());
    // WIN.INI may hold any number; a cell size or sparseness of 0 cannot work, so a run takes
    // each into the dialog's range.
    life_run = LIFERUN{};
    life_run.dc = dc;
    life_run.keep_going = keep_going;
    life_run.black = HBRUSH(GetStockObject(BLACK_BRUSH));
    life_run.cells = HBRUSH(GetStockObject(WHITE_BRUSH));
    life_run.size = SaverRunValue(&SAVER_MODULE, &life_size);
    life_run.iterations = SaverRunValue(&SAVER_MODULE, &life_iterations);
    life_run.delay = SaverRunValue(&SAVER_MODULE, &life_delay);
    life_run.sparseness = SaverRunValue(&SAVER_MODULE, &life_sparseness);
    life_run.columns = static_cast<int16_t>((area.right - area.left + 1) / life_run.size);
    life_run.rows = static_cast<int16_t>((area.bottom - area.top + 1) / life_run.size);
    life_run.stride = static_cast<WORD>(life_run.rows + 2);
    life_run.grid_bytes = static_cast<DWORD>(life_run.columns + 2) * life_run.stride;
    HGLOBAL grids = GlobalAlloc(GMEM_MOVEABLE, 3 * life_run.grid_bytes);
    BYTE* block = grids ? static_cast<BYTE*>(GlobalLock(grids)) : nullptr;
    if (!block) {
        if (grids) {
            GlobalFree(grids);
        }
        FillRect(dc, &area, life_run.black);
        while (keep_going()) {
        }
        return 0;
    }
    life_run.current = block;
    life_run.next = block + life_run.grid_bytes;
    life_run.previous = block + 2 * life_run.grid_bytes;
    while (keep_going() && LifeField(&area)) {
    }
    if (life_run.coloured != HBRUSH()) {
        DeleteObject(life_run.coloured);
    }
    GlobalUnlock(grids);
    GlobalFree(grids);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &life_dialog);
}
