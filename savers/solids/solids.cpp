// Solids: a checkered ball spinning as it bounces around a black screen. The ball is ten
// pictures shown in turn; its turning reverses at every bounce. The pictures' black margin
// erases the ball's last place, so a step is one copy.
#include "saver.h"
#include "solids_controls.h"

static int16_t solids_enabled;
static int16_t solids_spin;
static int16_t solids_speed;

// The table's order is the order OK writes the keys in.
static const SAVERSETTING solids_settings[] = {
    {.key = "Solids On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SOLIDS_ENABLED_CONTROL,
     .value = &solids_enabled},
    // 1 or 2 pictures a step, shown by the "Fast Spin" box (SAVERDLGPROC).
    {.key = "Solid Spin",
     .kind = SAVER_NUMBER,
     .default_value = 1,
     .control = SOLIDS_FAST_SPIN_CONTROL,
     .value = &solids_spin},
    {.key = "Solid Speed",
     .kind = SAVER_NUMBER,
     .default_value = 1,
     .control = SOLIDS_SPEED_CONTROL,
     .value = &solids_speed},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Solids", .flag_rule = SAVER_YES_UNLESS_N, SAVER_TABLE(solids_settings)};

enum { SOLIDS_FRAMES = 10, SOLIDS_SIDE = 128, SOLIDS_FASTEST = 4 };

// The pixels per step of a run. A speed above 4 becomes 4, in the settings too; a negative one
// (WIN.INI may hold it) moves as fast as its size, at most 4.
static int16_t SolidsRunSpeed() {
    if (solids_speed > SOLIDS_FASTEST) {
        solids_speed = SOLIDS_FASTEST;
    }
    if (solids_speed < -SOLIDS_FASTEST) {
        return SOLIDS_FASTEST;
    }
    return static_cast<int16_t>(solids_speed < 0 ? -solids_speed : solids_speed);
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE instance, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    SaverSeed(GetTickCount());
    FillRect(dc, &area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    HBITMAP frames[SOLIDS_FRAMES];
    char name[] = "FRAME0";
    for (int16_t i = 0; i < SOLIDS_FRAMES; ++i) {
        name[5] = static_cast<char>('0' + i);
        frames[i] = LoadBitmap(instance, name);
    }
    HDC pictures = CreateCompatibleDC(dc);
    HGDIOBJ replaced = SelectObject(pictures, frames[0]);
    // The picture's corner from 4 pixels beyond the left and top edges to 132 short of the right
    // and bottom ones: its margin, not the ball, touches the edge.
    const int16_t left = static_cast<int16_t>(area.left - 4);
    const int16_t right = static_cast<int16_t>(area.right - SOLIDS_SIDE - 4);
    const int16_t top = static_cast<int16_t>(area.top - 4);
    const int16_t bottom = static_cast<int16_t>(area.bottom - SOLIDS_SIDE - 4);
    int16_t x = static_cast<int16_t>(left + SaverRandomBelow(static_cast<int16_t>(right - left)));
    int16_t y = static_cast<int16_t>(top + SaverRandomBelow(static_cast<int16_t>(bottom - top)));
    int16_t speed = SolidsRunSpeed();
    int16_t dx = speed;
    int16_t dy = static_cast<int16_t>(-speed);
    int16_t spin = solids_spin;
    int16_t index = 0;
    while (keep_going()) {
        BitBlt(dc, x, y, SOLIDS_SIDE, SOLIDS_SIDE, pictures, 0, 0, SRCCOPY);
        SelectObject(pictures, frames[index]);
        x = static_cast<int16_t>(x + dx);
        if (x < left || x > right) {
            dx = static_cast<int16_t>(-dx);
            spin = static_cast<int16_t>(-spin);
        }
        y = static_cast<int16_t>(y + dy);
        if (y < top || y > bottom) {
            dy = static_cast<int16_t>(-dy);
            spin = static_cast<int16_t>(-spin);
        }
        index = static_cast<int16_t>(index + spin);
        if (index > SOLIDS_FRAMES - 1) {
            index = 0;
        } else if (index < 0) {
            index = SOLIDS_FRAMES - 1;
        }
    }
    SelectObject(pictures, replaced);
    DeleteDC(pictures);
    for (HBITMAP frame : frames) {
        DeleteObject(frame);
    }
    return 0;
}

// The dialog of the system's own controls: no range, the spin as a box, and result 0 whether
// the user confirmed or cancelled.
BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemInt(dialog, SOLIDS_SPEED_CONTROL, static_cast<uint16_t>(solids_speed), FALSE);
        CheckDlgButton(dialog, SOLIDS_ENABLED_CONTROL, static_cast<UINT>(solids_enabled));
        CheckDlgButton(dialog, SOLIDS_FAST_SPIN_CONTROL, solids_spin > 1);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (wparam == IDOK) {
        solids_speed =
            static_cast<int16_t>(GetDlgItemInt(dialog, SOLIDS_SPEED_CONTROL, nullptr, FALSE));
        solids_spin = IsDlgButtonChecked(dialog, SOLIDS_FAST_SPIN_CONTROL) ? 2 : 1;
        solids_enabled = IsDlgButtonChecked(dialog, SOLIDS_ENABLED_CONTROL) ? 1 : 0;
        SaverWriteSettings(&SAVER_MODULE);
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (wparam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
