// The progress dialog (400), shared by reference count between the copying and the building of
// the groups, with its percentage bar ("PRO") and its status lines ("stext").
#include <cstring>

#include "install/install.h"

// Shows progress during long work that does not return to a message loop. Callers use the Progress
// functions, which send messages to the bar and set the text of the status lines; both window
// procedures store the new value and repaint at once. One dialog serves all callers, and each
// ProgressOpen needs its own ProgressRelease. Without a dialog the calls that update it do
// nothing, so the installation can go on.
static HWND progress_dialog;
// Counts opens even when the dialog could not be created, so that releases still pair up; the next
// open tries to create it again.
static int16_t progress_references;

// Byte offsets of two 16-bit values in the bar window's extra bytes, which is why its class asks
// for 4.
static constexpr int RANGE_WORD = 0;
static constexpr int POSITION_WORD = 2;

static void paint_bar(HWND bar, HDC dc) {
    RECT client;
    GetClientRect(bar, &client);
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT inner = {static_cast<int16_t>(client.left + 1), static_cast<int16_t>(client.top + 1),
                  static_cast<int16_t>(client.right - 1), static_cast<int16_t>(client.bottom - 1)};
    WORD range = GetWindowWord(bar, RANGE_WORD);
    WORD position = GetWindowWord(bar, POSITION_WORD);
    // A zero range would divide by zero below, and a position past the range would show more than
    // 100%.
    if (range == 0) {
        range = 1;
    }
    if (position > range) {
        position = range;
    }
    // The division comes last to keep precision. With inner.right 101, position 50 and range 200,
    // split is 101 * 50 / 200 + 1 = 26 and the label reads 25%.
    int16_t split = static_cast<int16_t>(static_cast<int32_t>(inner.right) * position / range + 1);
    char text[8];
    // Padding to three digits makes the label exactly 4 characters for 0 to 100, the fixed length
    // passed to the calls below.
    FormatText(text, sizeof text, "%3d%%", static_cast<int32_t>(position) * 100 / range);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DWORD extent = GetTextExtent(dc, text, 4);
    int x = (inner.right - LOWORD(extent)) / 2;
    int y = (inner.bottom - HIWORD(extent)) / 2;
    COLORREF filled = monochrome ? RGB(0, 0, 0) : RGB(0, 0, 255);
    COLORREF white = RGB(255, 255, 255);
    RECT left = {inner.left, inner.top, split, inner.bottom};
    RECT right = {split, inner.top, inner.right, inner.bottom};
    SetBkColor(dc, filled);
    SetTextColor(dc, white);
    // The same label is drawn twice at one position with the colours swapped, each time clipped to
    // its own part, so digits crossing the split change colour there.
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &left, text, 4, nullptr);
    SetBkColor(dc, white);
    SetTextColor(dc, filled);
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &right, text, 4, nullptr);
    SelectObject(dc, old_font);
}

// The bar and the lines are children of the dialog; while it is still hidden (being made)
// nothing is drawn.
static void repaint_now(HWND hwnd) {
    if (IsWindowVisible(hwnd) && IsWindowVisible(GetParent(hwnd))) {
        // UpdateWindow has WM_PAINT handled right away instead of waiting for the queue, which may
        // not be read while a file is copied. The background is not erased, as painting covers it.
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
}

static LRESULT bar_procedure(HWND bar, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            SetWindowWord(bar, RANGE_WORD, 100);
            SetWindowWord(bar, POSITION_WORD, 0);
            return 0;
        case PRO_SETRANGE:
        case PRO_SETPOS:
        case PRO_ADVANCE: {
            WORD position = GetWindowWord(bar, POSITION_WORD);
            // A new range leaves the position alone, so the percentage shown changes until the
            // position is set too.
            if (message == PRO_SETRANGE) {
                SetWindowWord(bar, RANGE_WORD, static_cast<WORD>(wparam));
            } else {
                SetWindowWord(
                    bar, POSITION_WORD,
                    static_cast<WORD>(message == PRO_SETPOS ? wparam : position + wparam));
            }
            repaint_now(bar);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(bar, &paint);
            paint_bar(bar, dc);
            EndPaint(bar, &paint);
            return 0;
        }
        default:
            return DefWindowProc(bar, message, wparam, lparam);
    }
}

static LRESULT status_procedure(HWND line, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SETTEXT: {
            // The default handling stores the text, which WM_PAINT reads back, so it must run
            // before the repaint.
            LRESULT result = DefWindowProc(line, message, wparam, lparam);
            repaint_now(line);
            return result;
        }
        // Claims the erasing as done; the opaque text output in WM_PAINT fills the whole line,
        // which avoids flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(line, &paint);
            RECT client;
            GetClientRect(line, &client);
            char text[TEXT_SIZE];
            int length = GetWindowText(line, text, sizeof text);
            // The dialog answers 0 when it uses the system font; the device context then keeps its
            // default.
            HFONT font = HFONT(static_cast<WORD>(SendMessage(GetParent(line), WM_GETFONT, 0, 0)));
            HGDIOBJ old_font = font ? SelectObject(dc, font) : HGDIOBJ();
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            ExtTextOut(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &client, text, length, nullptr);
            if (font) {
                SelectObject(dc, old_font);
            }
            EndPaint(line, &paint);
            return 0;
        }
        default:
            return DefWindowProc(line, message, wparam, lparam);
    }
}

BOOL RegisterProgressClasses(HINSTANCE instance) {
    WNDCLASS bar;
    bar.lpfnWndProc = bar_procedure;
    bar.cbWndExtra = 4;
    bar.hInstance = instance;
    bar.lpszClassName = "PRO";
    WNDCLASS status;
    status.lpfnWndProc = status_procedure;
    status.hInstance = instance;
    status.lpszClassName = "stext";
    return RegisterClass(&bar) && RegisterClass(&status);
}

static BOOL progress_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        for (int id = ID_STATUS_1; id < ID_STATUS_1 + 4; ++id) {
            SetDlgItemText(dialog, id, "");
        }
        PrepareDialog(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && wparam == IDCANCEL) {
        // Posted rather than sent, so the question appears when the waiting messages are next
        // handled, not inside this dialog's own procedure.
        PostMessage(main_window, WM_COMMAND, CMD_EXIT_REQUEST, 0);
        return TRUE;
    }
    return FALSE;
}

void ProgressOpen() {
    ++progress_references;
    if (!progress_dialog) {
        progress_dialog = CreateDialog(app_instance, MAKEINTRESOURCE(DLG_PROGRESS), main_window,
                                       progress_procedure);
        if (progress_dialog) {
            ShowWindow(progress_dialog, SW_SHOWNORMAL);
            UpdateWindow(progress_dialog);
        }
    }
    // Applies to a dialog that is already open as well, so each new phase starts at 0 of 100.
    ProgressRange(100);
    if (progress_dialog) {
        SendDlgItemMessage(progress_dialog, ID_BAR, PRO_SETPOS, 0, 0);
    }
}

void ProgressRelease() {
    // The first test makes surplus releases harmless, such as the one in WinMain after an exit
    // request has already released the dialog.
    if (progress_references > 0 && --progress_references == 0 && progress_dialog) {
        DestroyWindow(progress_dialog);
        progress_dialog = HWND();
    }
}

void ProgressStatus(int line, LPCSTR format, LPCSTR argument) {
    if (!progress_dialog || line < 1 || line > 4) {
        return;
    }
    char text[TEXT_SIZE];
    FormatText(text, sizeof text, format, argument);
    SetDlgItemText(progress_dialog, ID_STATUS_1 + line - 1, text);
}

void ProgressRange(WORD range) {
    if (progress_dialog) {
        SendDlgItemMessage(progress_dialog, ID_BAR, PRO_SETRANGE, range, 0);
    }
}

void ProgressAdvance(WORD count) {
    if (progress_dialog) {
        SendDlgItemMessage(progress_dialog, ID_BAR, PRO_ADVANCE, count, 0);
    }
}
