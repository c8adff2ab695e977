/*
 * Moves the focus within a dialog and keeps the last focused control in its table entry.
 * remember_dialog_focus() stores it and restore_dialog_focus() returns to it, both relying on
 * is_inside() to tell the dialog's own windows from others.
 */
#include "user/dialog/dialog_focus.h"

#include "kernel/core/session.h"
#include "user/dialog/dialog_navigation.h"
#include "user/dialog/dialog_table.h"
#include "win16/dialog.h"
#include "win16/input.h"
#include "win16/message.h"
#include "win16/window.h"

namespace platform {

namespace {

constexpr LPARAM whole_text = MAKELPARAM(0, 0x7FFF);

}  // namespace

bool is_inside(HWND ancestor, HWND hwnd) {
    for (HWND at = hwnd; at; at = GetParent(at)) {
        if (at == ancestor) {
            return true;
        }
        // Above a window that is not a child, GetParent gives its owner, which does not contain
        // it. A window counts as inside itself.
        if (!(GetWindowLong(at, GWL_STYLE) & WS_CHILD)) {
            return false;
        }
    }
    return false;
}

HWND focus_in(HWND dialog) {
    HWND focus = GetFocus();
    if (focus == dialog || !is_inside(dialog, focus)) {
        return HWND();
    }
    // A control made of windows of its own (a field inside a combination box) counts as one.
    while (GetParent(focus) != dialog) {
        // Ends at the dialog's direct child, since is_inside() has shown that the dialog is on
        // this chain.
        focus = GetParent(focus);
    }
    return focus;
}

void move_focus_to(HWND control) {
    SetFocus(control);
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessage(control, EM_SETSEL, 0, whole_text);
    }
}

void restore_dialog_focus(HWND dialog) {
    DialogState* state = Session::current().service<DialogTable>().find(dialog);
    // The saved control may since have been destroyed or moved elsewhere.
    HWND target = state && IsWindow(state->saved_focus) && is_inside(dialog, state->saved_focus)
                      ? state->saved_focus
                      : next_tab_stop(dialog, HWND(), false);
    if (target) {
        move_focus_to(target);
    } else {
        SetFocus(dialog);
    }
}

void remember_dialog_focus(HWND dialog) {
    DialogState* state = Session::current().service<DialogTable>().find(dialog);
    HWND focus = focus_in(dialog);
    // With the focus outside, the earlier choice is kept.
    if (state && focus) {
        state->saved_focus = focus;
    }
}

}  // namespace platform
