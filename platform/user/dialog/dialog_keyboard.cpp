#include "user/dialog/dialog_keyboard.h"

#include <cctype>
#include <optional>
#include <string>

#include "kernel/core/session.h"
#include "user/dialog/dialog_focus.h"
#include "user/dialog/dialog_navigation.h"
#include "user/dialog/dialog_table.h"
#include "user/dialog/window_text.h"
#include "win16/dialog.h"
#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/window.h"

namespace platform {

namespace {

UINT dialog_code(HWND control, const MSG& msg) {
    return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg.wParam,
                                                   reinterpret_cast<LPARAM>(&msg)))
                   : 0;
}

void send_command(HWND dialog, WORD id, HWND control) {
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control.value(), BN_CLICKED));
}

// Enter: the focused push button's own id (owner-drawn buttons are push buttons too), otherwise
// the default id. A disabled button is not pressed.
void press_default(HWND dialog, HWND focus, UINT focus_code) {
    bool owner_drawn =
        (focus_code & DLGC_BUTTON) &&
        (static_cast<DWORD>(GetWindowLong(focus, GWL_STYLE)) & BS_TYPEMASK) == BS_OWNERDRAW;
    HWND button;
    WORD id = static_cast<WORD>(IDOK);
    if (focus_code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) || owner_drawn) {
        button = focus;
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    } else {
        LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(answer) == DC_HASDEFID) {
            id = LOWORD(answer);
        }
        button = control_with_id(dialog, id);
    }
    if (button && !IsWindowEnabled(button)) {
        return;
    }
    send_command(dialog, id, button);
}

// The character that "&" marks in a control's text; "&&" stands for "&" itself.
std::optional<char> mnemonic_of(const std::string& text) {
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') {
            continue;
        }
        if (text[at + 1] != '&') {
            return text[at + 1];
        }
        ++at;
    }
    return std::nullopt;
}

// The control after the focus (wrapping around) whose mnemonic is the character.
HWND control_for_mnemonic(HWND dialog, char typed) {
    std::vector<HWND> controls = dialog_controls(dialog);
    auto focus = std::ranges::find(controls, focus_in(dialog));
    size_t start = focus == controls.end() ? 0 : static_cast<size_t>(focus - controls.begin()) + 1;
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (size_t step = 0; step < controls.size(); ++step) {
        HWND control = controls[(start + step) % controls.size()];
        if (!IsWindowVisible(control) || !IsWindowEnabled(control)) {
            continue;
        }
        std::optional<char> mnemonic = mnemonic_of(window_text(control));
        if (mnemonic && lower(*mnemonic) == lower(typed)) {
            return control;
        }
    }
    return HWND();
}

// Through the mouse messages, so that the button shows itself pressed and then reacts as to a
// click of the mouse.
void click(HWND button) {
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessage(button, WM_LBUTTONUP, 0, 0);
}

// A radio button reached with the arrows is clicked: an automatic one checks itself and clears
// the rest of its group, a plain one tells the dialog, whose procedure checks it.
void move_in_group(HWND dialog, HWND focus, bool previous, const MSG& msg) {
    HWND next = next_in_group(dialog, focus, previous);
    if (!next) {
        return;
    }
    move_focus_to(next);
    if (dialog_code(next, msg) & DLGC_RADIOBUTTON) {
        click(next);
    }
}

// A label hands the focus on to the control after it; a button is focused and clicked; anything
// else takes the focus.
bool press_mnemonic(HWND dialog, char typed, const MSG& msg) {
    HWND control = control_for_mnemonic(dialog, typed);
    if (!control) {
        return false;
    }
    UINT code = dialog_code(control, msg);
    if (code & DLGC_STATIC) {
        if (HWND next = next_tab_stop(dialog, control, false)) {
            move_focus_to(next);
        }
    } else if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        SetFocus(control);
        click(control);
    } else {
        move_focus_to(control);
    }
    return true;
}

bool shift_down() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// True when the key was a dialog key and has been acted on.
bool handle_key(HWND dialog, const MSG& msg, HWND focus, UINT code) {
    switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) {
                return false;
            }
            if (HWND next = next_tab_stop(dialog, focus, shift_down())) {
                move_focus_to(next);
            }
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) {
                return false;
            }
            move_in_group(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP, msg);
            return true;
        case VK_RETURN:
            press_default(dialog, focus, code);
            return true;
        case VK_ESCAPE:
            send_command(dialog, static_cast<WORD>(IDCANCEL), control_with_id(dialog, IDCANCEL));
            return true;
        default:
            return false;
    }
}

bool is_for(HWND dialog, HWND hwnd) {
    return hwnd == dialog || is_inside(dialog, hwnd);
}

}  // namespace

bool handle_dialog_message(HWND dialog, const MSG& msg) {
    if (!Session::current().service<DialogTable>().find(dialog) || !is_for(dialog, msg.hwnd)) {
        return false;
    }
    HWND focus = focus_in(dialog);
    const bool keyboard =
        msg.message == WM_KEYDOWN || msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    // The window that has the focus says which keys it keeps, even inside a control of its own.
    const UINT code = keyboard && focus ? dialog_code(GetFocus(), msg) : 0;
    bool handled = false;
    if (!(code & DLGC_WANTALLKEYS)) {
        if (msg.message == WM_KEYDOWN) {
            handled = handle_key(dialog, msg, focus, code);
        } else if (msg.message == WM_SYSCHAR ||
                   (msg.message == WM_CHAR && !(code & DLGC_WANTCHARS))) {
            handled = press_mnemonic(dialog, static_cast<char>(msg.wParam), msg);
        }
    }
    if (!handled) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

}  // namespace platform
