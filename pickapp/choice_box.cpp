// The choice box "LIST": one owner-drawn picture button per entry, 50 pixels apart, the box grown
// to hold them.
#include <cstring>

#include "pickapp/pickapp.h"

static constexpr int BUTTON_WIDTH = 150;
static constexpr int BUTTON_HEIGHT = 44;
// A button's 44 pixels and a gap of 6.
static constexpr int BUTTON_STEP = 50;
static constexpr COLORREF TEXT_COLOUR = RGB(0, 0, 0);
static constexpr COLORREF FACE_COLOUR = RGB(192, 192, 192);
static constexpr COLORREF FOCUS_COLOUR = RGB(160, 160, 160);

static HBITMAP face_up;
// Worn by the button that has the focus while it is not pressed.
static HBITMAP face_default;
static HBITMAP face_down;
static HPEN focus_pen;

static void fit_box(HWND dialog, int16_t last_index) {
    int caption = GetSystemMetrics(SM_CYCAPTION);
    int width = 250 + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    // One entry takes 94 pixels inside the caption and frame, and each further one a step more:
    // with three entries last_index is 2, giving 94 + 100 = 194.
    int height = 94 + caption + 2 * GetSystemMetrics(SM_CYDLGFRAME) + BUTTON_STEP * last_index;
    // SWP_NOZORDER makes the empty window argument count for nothing: only place and size change.
    SetWindowPos(dialog, HWND(), (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Read after the resize, because the shade and the title are laid out from the new client
    // size.
    RECT client;
    GetClientRect(dialog, &client);
    MoveWindow(GetDlgItem(dialog, LIST_SHADE), 12, 12, client.right - 25, client.bottom - 25, TRUE);
    HWND title = GetDlgItem(dialog, LIST_TITLE);
    RECT title_rect;
    GetWindowRect(title, &title_rect);
    MoveWindow(title, 14, 17, client.right - 27, title_rect.bottom - title_rect.top, TRUE);
}

static void create_buttons(HWND dialog) {
    int caption = GetSystemMetrics(SM_CYCAPTION);
    for (int16_t i = 0; i < entry_count; ++i) {
        char name[TEMPLATE_SIZE];
        program_display_name(entries[i].command_template, name, sizeof name);
        // A left edge of 50 and a width of 150 leave 50 pixels on the right of the 250 that
        // fit_box allows. The control's ID carries the entry's index, which draw_button and
        // run_choice_box take back out by subtracting FIRST_BUTTON.
        CreateWindow("BUTTON", name, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 50,
                     25 + caption + BUTTON_STEP * i, BUTTON_WIDTH, BUTTON_HEIGHT, dialog,
                     HMENU(static_cast<WORD>(FIRST_BUTTON + i)), app_instance, nullptr);
        // The box grows with each button; the last call leaves it at its final size.
        fit_box(dialog, i);
    }
    SetFocus(GetDlgItem(dialog, FIRST_BUTTON));
}

static void draw_face(HDC dc, HBITMAP face) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, face);
    BitBlt(dc, 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, source, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while a DC holds it, so the face is taken out again before
    // free_pictures needs to delete it.
    SelectObject(source, previous);
    DeleteDC(source);
}

static void draw_button(const DRAWITEMSTRUCT& item) {
    int16_t index = static_cast<int16_t>(item.CtlID - FIRST_BUTTON);
    if (index < 0 || index >= entry_count) {
        return;
    }
    HDC dc = item.hDC;
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    bool focused = (item.itemState & ODS_FOCUS) != 0;
    int offset = pressed ? 2 : 0;
    // Pressed wins over focused, since a button held down usually has the focus too.
    draw_face(dc, pressed ? face_down : focused ? face_default : face_up);
    DrawIcon(dc, 8 + offset, 6 + offset, entries[index].icon);

    char name[TEMPLATE_SIZE];
    program_display_name(entries[index].command_template, name, sizeof name);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetTextColor(dc, TEXT_COLOUR);
    SetBkColor(dc, FACE_COLOUR);
    // Only the left and top edges move with a press, so the centred text shifts by about one pixel
    // while the icon shifts by two.
    RECT area = {static_cast<int16_t>(40 + offset), static_cast<int16_t>(offset), BUTTON_WIDTH,
                 BUTTON_HEIGHT};
    DrawText(dc, name, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pressed || focused) {
        DWORD extent = GetTextExtent(dc, name, static_cast<int>(std::strlen(name)));
        // Repeats DrawText's centring to find where the text lies. Unpressed, a text of 48 by 16
        // starts at 40 + (110 - 48) / 2 = 71 and (44 - 16) / 2 = 14, so the outline runs from 69,
        // 12 to 121, 32.
        int left = area.left + (area.right - area.left - LOWORD(extent)) / 2;
        int top = area.top + (area.bottom - area.top - HIWORD(extent)) / 2;
        HGDIOBJ old_pen = SelectObject(dc, focus_pen);
        // The outline is drawn after the text, and a filled shape would cover it.
        HGDIOBJ old_brush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
        RoundRect(dc, left - 2, top - 2, left + LOWORD(extent) + 2, top + HIWORD(extent) + 2, 4, 4);
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
    }
    SelectObject(dc, old_font);
}

static BOOL list_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG:
            create_buttons(dialog);
            return FALSE;  // the focus is given
        case WM_DRAWITEM:
            draw_button(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            return TRUE;
        case WM_COMMAND:
            // The button's ID itself is the dialog's result.
            if (wparam >= FIRST_BUTTON && wparam < FIRST_BUTTON + entry_count) {
                EndDialog(dialog, wparam);
            } else if (wparam == IDOK) {
                // Enter arrives as IDOK and picks the focused button; the ID of some other control
                // is turned into -1 by run_choice_box.
                EndDialog(dialog, GetDlgCtrlID(GetFocus()));
            } else if (wparam == IDCANCEL) {
                EndDialog(dialog, -1);
            }
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, -1);
            return TRUE;
        default:
            return FALSE;
    }
}

bool load_pictures() {
    face_up = LoadBitmap(app_instance, "UP");
    face_default = LoadBitmap(app_instance, "DEF_UP");
    face_down = LoadBitmap(app_instance, "DOWN");
    focus_pen = CreatePen(PS_SOLID, 1, FOCUS_COLOUR);
    no_icon = LoadIcon(app_instance, "NOICON");
    // All five are tried before the test, so after a failure some may be loaded; free_pictures
    // copes with the gaps.
    return face_up && face_default && face_down && focus_pen && no_icon;
}

void free_pictures() {
    const HBITMAP faces[] = {face_up, face_default, face_down};
    for (HBITMAP bitmap : faces) {
        if (bitmap) {
            DeleteObject(bitmap);
        }
    }
    if (focus_pen) {
        DeleteObject(focus_pen);
    }
    if (no_icon) {
        DestroyIcon(no_icon);
    }
}

int16_t run_choice_box() {
    int result = DialogBox(app_instance, "LIST", HWND(), list_dialog_procedure);
    // With three entries 101 to 103 give 0 to 2; a cancelled box and one that could not be opened
    // both come out as -1.
    if (result > FIRST_BUTTON - 1 && result < FIRST_BUTTON + entry_count) {
        return static_cast<int16_t>(result - FIRST_BUTTON);
    }
    return -1;
}
