/*
 * Reaches the controls of a dialog by their id. Most calls find the control with GetDlgItem and
 * then use ordinary window text or messages, so a missing control means that nothing happens or 0
 * comes back. The integer calls convert to and from the control's text, and the button calls are
 * plain messages.
 */
#include "user/dialog/dialog_integer.h"
#include "user/dialog/dialog_navigation.h"
#include "user/dialog/window_text.h"
#include "win16/dialog.h"
#include "win16/message.h"
#include "win16/window.h"

HWND GetDlgItem(HWND dialog, int id) {
    return platform::control_with_id(dialog, id);
}

int GetDlgCtrlID(HWND control) {
    return GetWindowWord(control, GWW_ID);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wparam, lparam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND control = GetDlgItem(dialog, id)) {
        SetWindowText(control, text);
    }
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (buffer && size > 0) {
        // Emptied first, so the caller has a valid string even when the control does not exist.
        buffer[0] = '\0';
    }
    HWND control = GetDlgItem(dialog, id);
    return control ? GetWindowText(control, buffer, size) : 0;
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
    SetDlgItemText(dialog, id, platform::format_dialog_integer(value, is_signed).c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
    std::optional<UINT> value;
    // The value stays empty both for a missing control and for text that is not a number. Both
    // return 0, so only translated tells them from a real 0.
    if (HWND control = GetDlgItem(dialog, id)) {
        value = platform::parse_dialog_integer(platform::window_text(control), is_signed);
    }
    if (translated) {
        *translated = value ? TRUE : FALSE;
    }
    return value.value_or(0);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (HWND control : platform::dialog_controls(dialog)) {
        int id = GetDlgCtrlID(control);
        // The range is one of ids, not of positions. With first 10, last 12 and check 11, the
        // buttons 10 and 12 are cleared and 11 is set; a check outside the range clears them all.
        if (id >= first && id <= last) {
            SendMessage(control, BM_SETCHECK, id == check ? 1 : 0, 0);
        }
    }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return platform::next_tab_stop(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    return platform::next_in_group(dialog, control, previous != FALSE);
}
