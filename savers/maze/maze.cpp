// maze: again and again a random perfect maze is built on a black screen, its walls drawn as a
// depth-first search meets them, then solved in sight: a path creeps from the exit to the
// entrance, backing out of dead ends. On a large enough screen a picture sits in a walled-off
// block inside the maze. The cell words and the path stack live as long as the library.
#include "maze_controls.h"
#include "saver.h"

static int16_t maze_enabled;

static const SAVERSETTING maze_settings[] = {
    {.key = "Maze On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = MAZE_ENABLED_CONTROL,
     .value = &maze_enabled},
};

static BOOL MazeInitialise(HINSTANCE);
static void MazeFinish();

extern const SAVERMODULE SAVER_MODULE = {.title = "Maze",
                                         .flag_rule = SAVER_YES_UNLESS_N,
                                         SAVER_TABLE(maze_settings),
                                         .initialise = MazeInitialise,
                                         .finish = MazeFinish};

enum {
    MAZE_MOST_CELLS = 16384,
    MAZE_MOST_SIDE = 255,  // columns or rows: the stack keeps them in a byte
    MAZE_CELL = 10,
};

// One entry of the path stack.
typedef struct MAZESTEP {
    BYTE column;
    BYTE row;
    BYTE direction;
} MAZESTEP;

static HLOCAL maze_cell_block;
static HGLOBAL maze_stack_block;

static BOOL MazeInitialise(HINSTANCE) {
    maze_stack_block = GlobalAlloc(GMEM_MOVEABLE, MAZE_MOST_CELLS * sizeof(MAZESTEP));
    maze_cell_block = LocalAlloc(LMEM_MOVEABLE, MAZE_MOST_CELLS * sizeof(WORD));
    if (maze_stack_block && maze_cell_block) {
        return TRUE;
    }
    MazeFinish();
    return FALSE;
}

static void MazeFinish() {
    if (maze_cell_block) {
        LocalFree(maze_cell_block);
        maze_cell_block = HLOCAL();
    }
    if (maze_stack_block) {
        GlobalFree(maze_stack_block);
        maze_stack_block = HGLOBAL();
    }
}

// The cell word's bits for side d (0 up, 1 right, 2 down, 3 left).
static WORD MazeWall(int16_t d) {
    return static_cast<WORD>(0x8000 >> d);
}
static WORD MazeEntered(int16_t d) {
    return static_cast<WORD>(0x0800 >> d);
}
static WORD MazeLeaves(int16_t d) {
    return static_cast<WORD>(0x0080 >> d);
}
static const WORD MAZE_VISITED = 0x0F00;
static const WORD MAZE_ENTRANCE = 0x0002;
static const WORD MAZE_EXIT = 0x0001;

static int16_t MazeOpposite(int16_t d) {
    return static_cast<int16_t>((d + 2) % 4);
}

static const int16_t maze_dx[] = {0, 1, 0, -1};
static const int16_t maze_dy[] = {-1, 0, 1, 0};

// One drawing run.
typedef struct MAZERUN {
    HDC dc;
    HINSTANCE instance;
    SAVERCONTINUEPROC keep_going;
    int16_t columns, rows;
    int16_t x0, y0;
    WORD* cells;
    MAZESTEP* stack;
    HPEN wall_pen, path_pen;
    HBRUSH path_brush;
    int16_t entrance_x, entrance_y, entrance_side;
    int16_t exit_x, exit_y, exit_side;
    BOOL has_block;
    int16_t block_x, block_y;
} MAZERUN;

static MAZERUN maze_run;

static WORD* MazeCell(int16_t x, int16_t y) {
    return &maze_run.cells[x * maze_run.rows + y];
}

static int16_t MazeLeft(int16_t x) {
    return static_cast<int16_t>(maze_run.x0 + MAZE_CELL * x);
}
static int16_t MazeTop(int16_t y) {
    return static_cast<int16_t>(maze_run.y0 + MAZE_CELL * y);
}

static void MazeLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    MoveTo(maze_run.dc, x1, y1);
    LineTo(maze_run.dc, x2, y2);
}

// Side d of the cell, with the current pen.
static void MazeDrawWall(int16_t x, int16_t y, int16_t d) {
    int16_t left = MazeLeft(x), top = MazeTop(y);
    int16_t right = static_cast<int16_t>(left + MAZE_CELL);
    int16_t bottom = static_cast<int16_t>(top + MAZE_CELL);
    static const int16_t from_x[] = {0, 1, 0, 0}, from_y[] = {0, 0, 1, 0};
    static const int16_t to_x[] = {1, 1, 1, 0}, to_y[] = {0, 1, 1, 1};
    MazeLine(from_x[d] ? right : left, from_y[d] ? bottom : top, to_x[d] ? right : left,
             to_y[d] ? bottom : top);
}

// The bar from the middle of the cell 3 pixels into its neighbour on side d, with the current
// pen and brush.
static void MazeBar(int16_t x, int16_t y, int16_t d) {
    int16_t X = MazeLeft(x), Y = MazeTop(y);
    static const int16_t left[] = {3, 3, 3, -3}, top[] = {-3, 3, 3, 3};
    static const int16_t right[] = {7, 13, 7, 7}, bottom[] = {7, 7, 13, 7};
    Rectangle(maze_run.dc, X + left[d], Y + top[d], X + right[d], Y + bottom[d]);
}

// The cell of the outer row or column on side `side`, at a random place along it.
static void MazeSideCell(int16_t side, int16_t* x, int16_t* y) {
    switch (side) {
        case 0:
            *x = SaverRandomBelow(maze_run.columns);
            *y = 0;
            break;
        case 1:
            *x = static_cast<int16_t>(maze_run.columns - 1);
            *y = SaverRandomBelow(maze_run.rows);
            break;
        case 2:
            *x = SaverRandomBelow(maze_run.columns);
            *y = static_cast<int16_t>(maze_run.rows - 1);
            break;
        default:
            *x = 0;
            *y = SaverRandomBelow(maze_run.rows);
    }
}

static void MazeSetUp() {
    COLORREF walls = PALETTEINDEX(static_cast<WORD>(1 + SaverRandomBelow(15)));
    COLORREF path = PALETTEINDEX(static_cast<WORD>(1 + SaverRandomBelow(15)));
    maze_run.wall_pen = CreatePen(PS_SOLID, 1, walls);
    maze_run.path_brush = CreateSolidBrush(path);
    maze_run.path_pen = CreatePen(PS_SOLID, 1, path);
    for (int16_t x = 0; x < maze_run.columns; ++x) {
        for (int16_t y = 0; y < maze_run.rows; ++y) {
            WORD walls_here = 0;
            walls_here |= y == 0 ? MazeWall(0) : 0;
            walls_here |= x == maze_run.columns - 1 ? MazeWall(1) : 0;
            walls_here |= y == maze_run.rows - 1 ? MazeWall(2) : 0;
            walls_here |= x == 0 ? MazeWall(3) : 0;
            *MazeCell(x, y) = walls_here;
        }
    }
    int16_t s = SaverRandomBelow(4);
    maze_run.entrance_side = s;
    MazeSideCell(s, &maze_run.entrance_x, &maze_run.entrance_y);
    WORD* entrance = MazeCell(maze_run.entrance_x, maze_run.entrance_y);
    *entrance = static_cast<WORD>((*entrance | MazeEntered(s) | MAZE_ENTRANCE) & ~MazeWall(s));
    int16_t e = MazeOpposite(s);
    maze_run.exit_side = e;
    MazeSideCell(e, &maze_run.exit_x, &maze_run.exit_y);
    WORD* exit = MazeCell(maze_run.exit_x, maze_run.exit_y);
    *exit = static_cast<WORD>((*exit | MazeLeaves(e) | MAZE_EXIT) & ~MazeWall(e));
    maze_run.has_block = maze_run.columns > 15 && maze_run.rows > 15;
    if (maze_run.has_block) {
        maze_run.block_x = static_cast<int16_t>(SaverRandomBelow(maze_run.columns - 10) + 3);
        maze_run.block_y = static_cast<int16_t>(SaverRandomBelow(maze_run.rows - 10) + 3);
        for (int16_t x = 0; x < 4; ++x) {
            for (int16_t y = 0; y < 4; ++y) {
                *MazeCell(static_cast<int16_t>(maze_run.block_x + x),
                          static_cast<int16_t>(maze_run.block_y + y)) |= MazeEntered(0);
            }
        }
    }
}

static void MazePicture() {
    HBITMAP picture = LoadBitmap(maze_run.instance, "saver");
    HDC memory = CreateCompatibleDC(maze_run.dc);
    HGDIOBJ before = SelectObject(memory, picture);
    BitBlt(maze_run.dc, MazeLeft(maze_run.block_x) + 3, MazeTop(maze_run.block_y) + 3, 32, 32,
           memory, 0, 0, SRCCOPY);
    SelectObject(memory, before);
    DeleteDC(memory);
    DeleteObject(picture);
}

// The outer walls with their two gaps, the picture and the markers; FALSE once the continue
// callback said stop.
static BOOL MazeFrame() {
    int16_t right = MazeLeft(maze_run.columns), bottom = MazeTop(maze_run.rows);
    for (int16_t i = 0; i < maze_run.columns; ++i) {
        if (!maze_run.keep_going()) {
            return FALSE;
        }
        if (*MazeCell(i, 0) & MazeWall(0)) {
            MazeLine(MazeLeft(i), maze_run.y0, static_cast<int16_t>(MazeLeft(i) + MAZE_CELL),
                     maze_run.y0);
        }
        if (*MazeCell(i, static_cast<int16_t>(maze_run.rows - 1)) & MazeWall(2)) {
            MazeLine(MazeLeft(i), bottom, static_cast<int16_t>(MazeLeft(i) + MAZE_CELL), bottom);
        }
    }
    for (int16_t j = 0; j < maze_run.rows; ++j) {
        if (*MazeCell(static_cast<int16_t>(maze_run.columns - 1), j) & MazeWall(1)) {
            MazeLine(right, MazeTop(j), right, static_cast<int16_t>(MazeTop(j) + MAZE_CELL));
        }
        if (*MazeCell(0, j) & MazeWall(3)) {
            MazeLine(maze_run.x0, MazeTop(j), maze_run.x0,
                     static_cast<int16_t>(MazeTop(j) + MAZE_CELL));
        }
    }
    if (maze_run.has_block) {
        MazePicture();
    }
    SelectObject(maze_run.dc, maze_run.path_pen);
    MazeBar(maze_run.entrance_x, maze_run.entrance_y, maze_run.entrance_side);
    MazeBar(maze_run.exit_x, maze_run.exit_y, maze_run.exit_side);
    SelectObject(maze_run.dc, maze_run.wall_pen);
    return TRUE;
}

// A direction to an unvisited neighbour, or -1; sides towards visited neighbours become walls
// on the way, drawn at once.
static int16_t MazeChoose(int16_t x, int16_t y) {
    int16_t candidates[4];
    int16_t count = 0;
    for (int16_t d = 0; d < 4; ++d) {
        WORD* cell = MazeCell(x, y);
        if (*cell & (MazeWall(d) | MazeEntered(d) | MazeLeaves(d))) {
            continue;
        }
        int16_t nx = static_cast<int16_t>(x + maze_dx[d]),
                ny = static_cast<int16_t>(y + maze_dy[d]);
        WORD* neighbour = MazeCell(nx, ny);
        if (*neighbour & MAZE_VISITED) {
            *cell |= MazeWall(d);
            *neighbour |= MazeWall(MazeOpposite(d));
            MazeDrawWall(x, y, d);
        } else {
            candidates[count++] = d;
        }
    }
    if (count == 0) {
        return -1;
    }
    return count == 1 ? candidates[0] : candidates[SaverRandomBelow(count)];
}

// The depth-first search from the entrance, a step a continue call; FALSE once it said stop.
static BOOL MazeBuild() {
    int16_t depth = 0;
    int16_t x = maze_run.entrance_x, y = maze_run.entrance_y;
    while (maze_run.keep_going()) {
        maze_run.stack[depth] = MAZESTEP{static_cast<BYTE>(x), static_cast<BYTE>(y), 0};
        int16_t d = MazeChoose(x, y);
        while (d < 0) {
            if (--depth < 0) {
                return TRUE;
            }
            x = maze_run.stack[depth].column;
            y = maze_run.stack[depth].row;
            d = MazeChoose(x, y);
        }
        *MazeCell(x, y) |= MazeLeaves(d);
        x = static_cast<int16_t>(x + maze_dx[d]);
        y = static_cast<int16_t>(y + maze_dy[d]);
        ++depth;
        *MazeCell(x, y) |= MazeEntered(MazeOpposite(d));
    }
    return FALSE;
}

// Calls the continue callback until `seconds` have passed; FALSE once it said stop.
static BOOL MazePause(DWORD seconds) {
    DWORD start = GetTickCount();
    while (maze_run.keep_going()) {
        if (GetTickCount() - start > seconds * 1000) {
            return TRUE;
        }
    }
    return FALSE;
}

// The path from the exit to the entrance, a step a continue call, dead ends erased as it backs
// out of them; FALSE once the continue callback said stop.
static BOOL MazeSolve() {
    *MazeCell(maze_run.entrance_x, maze_run.entrance_y) |= MazeWall(maze_run.entrance_side);
    *MazeCell(maze_run.exit_x, maze_run.exit_y) |= MazeWall(maze_run.exit_side);
    maze_run.stack[0] =
        MAZESTEP{static_cast<BYTE>(maze_run.exit_x), static_cast<BYTE>(maze_run.exit_y), 255};
    int16_t n = 0;
    while (maze_run.keep_going()) {
        MAZESTEP* entry = &maze_run.stack[n];
        ++entry->direction;
        if (entry->direction == 4) {
            if (--n < 0) {
                return TRUE;  // backed out of the exit: no way through
            }
            entry = &maze_run.stack[n];
            HGDIOBJ pen = SelectObject(maze_run.dc, GetStockObject(BLACK_PEN));
            HGDIOBJ brush = SelectObject(maze_run.dc, GetStockObject(BLACK_BRUSH));
            MazeBar(entry->column, entry->row, entry->direction);
            SelectObject(maze_run.dc, pen);
            SelectObject(maze_run.dc, brush);
            continue;
        }
        int16_t d = entry->direction;
        if (*MazeCell(entry->column, entry->row) & MazeWall(d)) {
            continue;
        }
        if (n > 0 && d == MazeOpposite(maze_run.stack[n - 1].direction)) {
            continue;
        }
        MazeBar(entry->column, entry->row, d);
        int16_t nx = static_cast<int16_t>(entry->column + maze_dx[d]);
        int16_t ny = static_cast<int16_t>(entry->row + maze_dy[d]);
        ++n;
        maze_run.stack[n] = MAZESTEP{static_cast<BYTE>(nx), static_cast<BYTE>(ny), 255};
        if (*MazeCell(nx, ny) & MAZE_ENTRANCE) {
            return TRUE;
        }
    }
    return FALSE;
}

static void MazeCycle(const RECT* area, HBRUSH black) {
    FillRect(maze_run.dc, area, black);
    maze_run.cells = static_cast<WORD*>(LocalLock(maze_cell_block));
    if (!maze_run.cells) {
        return;
    }
    maze_run.stack = static_cast<MAZESTEP*>(GlobalLock(maze_stack_block));
    if (maze_run.stack) {
        MazeSetUp();
        HGDIOBJ pen = SelectObject(maze_run.dc, maze_run.wall_pen);
        HGDIOBJ brush = SelectObject(maze_run.dc, maze_run.path_brush);
        if (MazeFrame() && MazeBuild() && MazePause(2)) {
            SelectObject(maze_run.dc, maze_run.path_pen);
            BOOL solved = MazeSolve();
            SelectObject(maze_run.dc, maze_run.wall_pen);
            if (solved) {
                MazePause(5);
            }
        }
        SelectObject(maze_run.dc, pen);
        SelectObject(maze_run.dc, brush);
        DeleteObject(maze_run.wall_pen);
        DeleteObject(maze_run.path_brush);
        DeleteObject(maze_run.path_pen);
        GlobalUnlock(maze_stack_block);
    }
    LocalUnlock(maze_cell_block);
}

// A screen that would need more than the storage's 16384 cells, or more than 255 columns or
// rows, gets a smaller maze, centred as usual.
static void MazeGeometry(const RECT* area) {
    int16_t columns = static_cast<int16_t>((area->right - 20) / MAZE_CELL);
    int16_t rows = static_cast<int16_t>((area->bottom - 20) / MAZE_CELL);
    columns = columns > MAZE_MOST_SIDE ? int16_t(MAZE_MOST_SIDE) : columns;
    rows = rows > MAZE_MOST_SIDE ? int16_t(MAZE_MOST_SIDE) : rows;
    while (static_cast<int32_t>(columns) * rows > MAZE_MOST_CELLS) {
        if (columns > rows) {
            --columns;
        } else {
            --rows;
        }
    }
    maze_run.columns = columns;
    maze_run.rows = rows;
    maze_run.x0 = static_cast<int16_t>((area->right - MAZE_CELL * columns) / 2);
    maze_run.y0 = static_cast<int16_t>((area->bottom - MAZE_CELL * rows) / 2);
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going) {
    maze_run = MAZERUN{};
    maze_run.dc = dc;
    maze_run.instance = instance;
    maze_run.keep_going = keep_going;
    RECT area;
    GetWindowRect(window, &area);
    MazeGeometry(&area);
    SaverSeed(GetTickCount());
    HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
    if (maze_run.columns < 1 || maze_run.rows < 1) {
        FillRect(dc, &area, black);  // no room for a maze
        while (keep_going()) {
        }
        return 0;
    }
    while (keep_going()) {
        MazeCycle(&area, black);
    }
    return 0;
}

// Only an OK button: Escape cancels, writing nothing.
BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    static const SAVERDIALOGRULES maze_dialog = {.centre = FALSE,
                                                 .check_order = SAVER_CHECK_BY_TABLE,
                                                 .box_owner = SAVER_BOX_OWNED_BY_DIALOG,
                                                 .caption = nullptr,
                                                 .box_style = MB_OK,
                                                 .focus_first = FALSE};
    return SaverSettingsDialog(dialog, message, wparam, &SAVER_MODULE, &maze_dialog);
}
