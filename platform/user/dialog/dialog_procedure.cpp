/*
 * Runs a message through the application's dialog procedure and, when that leaves it, through the
 * built-in dialog behaviour. default_dialog_procedure asks first, then looks the dialog's
 * DialogState up again and hands it to default_handling; a window without a state goes to
 * DefWindowProc. The state lives in the session's DialogTable, and its entry disappears with
 * WM_NCDESTROY, so a pointer to it must not be used after that message.
 */
#include "user/dialog/dialog_procedure.h"

#include "kernel/core/session.h"
#include "user/controls/control_drawing.h"
#include "user/dialog/dialog_focus.h"
#include "user/dialog/dialog_navigation.h"
#include "user/dialog/dialog_table.h"
#include "win16/controls.h"
#include "win16/dialog.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_syscolors.h"
#include "win16/input.h"
#include "win16/message.h"
#include "win16/window.h"

namespace platform {

namespace {

DialogTable& dialogs() {
    return Session::current().service<DialogTable>();
}

// The dialog procedure's answer; nullopt when it left the message to the default handling.
std::optional<LRESULT> ask_dialog_procedure(HWND dialog, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
    DialogState* state = dialogs().find(dialog);
    if (!state || !state->procedure) {
        return std::nullopt;
    }
    auto procedure = Session::current().service<ProcedureTable>().resolve_as<DLGPROC>(
        state->procedure, "a dialog procedure call");
    // The procedure may destroy the dialog from inside this call, so state is not read again
    // afterwards. A token that resolves to nothing counts as FALSE.
    BOOL handled = procedure ? procedure(dialog, message, wparam, lparam) : FALSE;
    if (!handled) {
        return std::nullopt;
    }
    // WM_INITDIALOG's answer (whether to set the focus) and WM_CTLCOLOR's (a brush) are the
    // procedure's own; every other result travels in the window's DWL_MSGRESULT bytes.
    bool own_answer = message == WM_INITDIALOG || message == WM_CTLCOLOR;
    return own_answer ? handled : GetWindowLong(dialog, DWL_MSGRESULT);
}

bool is_push_button(HWND control) {
    return (SendMessage(control, WM_GETDLGCODE, 0, 0) &
            (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

HWND first_default_button(HWND dialog) {
    for (HWND control : dialog_controls(dialog)) {
        if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            return control;
        }
    }
    return HWND();
}

// An id stored by DM_SETDEFID wins over the buttons' own codes. Id 5 comes back as 5 in the low
// word and DC_HASDEFID in the high word; 0 means there is no default, and press_default then keeps
// IDOK.
LRESULT default_id(HWND dialog, const DialogState& state) {
    if (state.default_id) {
        return MAKELONG(*state.default_id, DC_HASDEFID);
    }
    HWND button = first_default_button(dialog);
    return button ? MAKELONG(static_cast<WORD>(GetDlgCtrlID(button)), DC_HASDEFID) : 0;
}

// The old default push button is drawn plain again and the new one as the default.
void set_default_id(HWND dialog, DialogState& state, WORD id) {
    // Must come before the assignment below, since default_id prefers the stored id and would
    // return the new one. LOWORD strips the DC_HASDEFID half.
    HWND old_button = control_with_id(dialog, LOWORD(default_id(dialog, state)));
    state.default_id = id;
    HWND new_button = control_with_id(dialog, id);
    if (old_button && old_button != new_button && is_push_button(old_button)) {
        SendMessage(old_button, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    }
    // Other controls keep their style: BM_SETSTYLE would turn a check box with this id into a push
    // button.
    if (new_button && is_push_button(new_button)) {
        SendMessage(new_button, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
    }
}

// wParam names the control when lParam is nonzero; otherwise it says previous (nonzero) or next.
void next_dialog_control(HWND dialog, WPARAM wparam, LPARAM lparam) {
    HWND target = LOWORD(lparam) ? HWND(wparam) : next_tab_stop(dialog, focus_in(dialog), wparam);
    // Without a tab stop, or with a handle from outside this dialog, the focus stays where it is.
    if (target && is_inside(dialog, target)) {
        move_focus_to(target);
    }
}

// Dialogs are drawn on the window colour unless their procedure answers WM_CTLCOLOR with a brush.
LRESULT erase_background(HWND dialog, HDC hdc) {
    RECT client;
    GetClientRect(dialog, &client);
    // Set before WM_CTLCOLOR is sent, so that colours the procedure chooses in its answer are not
    // overwritten.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    HBRUSH chosen(static_cast<uint16_t>(
        SendMessage(dialog, WM_CTLCOLOR, hdc.value(), MAKELPARAM(dialog.value(), CTLCOLOR_DLG))));
    if (chosen) {
        FillRect(hdc, &client, chosen);
    } else {
        fill_with_color(hdc, client, GetSysColor(COLOR_WINDOW));
    }
    return TRUE;
}

LRESULT default_handling(HWND dialog, DialogState& state, UINT message, WPARAM wparam,
                         LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            // Closing is passed on as a press of Cancel; nothing is destroyed here, so the window
            // stays until that command is acted on.
            PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(IDCANCEL),
                        MAKELPARAM(GetDlgItem(dialog, IDCANCEL).value(), BN_CLICKED));
            return 0;
        case DM_GETDEFID:
            return default_id(dialog, state);
        case DM_SETDEFID:
            set_default_id(dialog, state, wparam);
            return TRUE;
        case WM_NEXTDLGCTL:
            next_dialog_control(dialog, wparam, lparam);
            return 0;
        case WM_GETFONT:
            return state.font.value();
        case WM_ACTIVATE:
            if (wparam == WA_INACTIVE) {
                remember_dialog_focus(dialog);
            } else {
                restore_dialog_focus(dialog);
            }
            return 0;
        case WM_SETFOCUS:
            restore_dialog_focus(dialog);
            return 0;
        case WM_ERASEBKGND:
            return erase_background(dialog, HDC(wparam));
        case WM_NCDESTROY:
            // Deletes the dialog's font and leaves the state reference dangling, so only the
            // window handle is used from here on.
            dialogs().remove(dialog);
            break;
        default:
            break;
    }
    return DefWindowProc(dialog, message, wparam, lparam);
}

}  // namespace

LRESULT default_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (std::optional<LRESULT> answer = ask_dialog_procedure(dialog, message, wparam, lparam)) {
        // default_handling is not reached when the procedure answers, so the entry and its font
        // are released here as well.
        if (message == WM_NCDESTROY) {
            dialogs().remove(dialog);
        }
        return *answer;
    }
    // Looked up afresh, because the procedure may have destroyed the dialog while it ran.
    DialogState* state = dialogs().find(dialog);
    return state ? default_handling(dialog, *state, message, wparam, lparam)
                 : DefWindowProc(dialog, message, wparam, lparam);
}

}  // namespace platform
