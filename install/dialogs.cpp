// What every dialog of the installer does when it opens, and the target-directory dialog.
#include "install/install.h"

// A text that is a dotted reference into the script ("dialog.caption") shows the value.
static void replace_reference(HWND hwnd) {
    char text[TEXT_SIZE];
    char value[TEXT_SIZE];
    GetWindowText(hwnd, text, sizeof text);
    if (ScriptDottedValue(text, value, sizeof value)) {
        SetWindowText(hwnd, value);
    }
}

// Returning TRUE keeps the enumeration going to the next child.
static BOOL replace_child_reference(HWND child, LPARAM) {
    replace_reference(child);
    return TRUE;
}

// Meant for WM_INITDIALOG, when the child windows exist. Centred across, but with a third of the
// spare height above: a dialog 180 high on a screen of 480 starts at 100.
void PrepareDialog(HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    SetWindowPos(dialog, HWND(), (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 3, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    replace_reference(dialog);
    EnumChildWindows(dialog, replace_child_reference, 0);
}

static BOOL target_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            PrepareDialog(dialog);
            char directory[PATH_SIZE];
            ScriptDottedValue(TextSlot(IDS_DEFDIR, 0), directory, sizeof directory);
            HWND field = GetDlgItem(dialog, ID_TARGET_FIELD);
            // Leaves room for the NUL in target_directory.
            SendMessage(field, EM_LIMITTEXT, PATH_SIZE - 1, 0);
            SetWindowText(field, directory);
            SetFocus(field);
            int16_t end = static_cast<int16_t>(GetWindowTextLength(field));
            // An empty selection at the end puts the caret after the proposed directory, so typing
            // adds to it.
            SendMessage(field, EM_SETSEL, 0, MAKELONG(end, end));
            // FALSE because the focus was set above; TRUE would let the dialog manager move it.
            return FALSE;
        }
        case WM_SYSCOMMAND:
            // The system uses the low four bits, so they are masked off. TRUE swallows the task
            // list command; others get their default handling.
            return (wparam & 0xFFF0) == SC_TASKLIST;
        case WM_COMMAND:
            if (wparam == IDOK) {
                GetDlgItemText(dialog, ID_TARGET_FIELD, target_directory, sizeof target_directory);
                EndDialog(dialog, TRUE);
            } else if (wparam == IDCANCEL && ConfirmExit(dialog)) {
                EndDialog(dialog, FALSE);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// Comparing with TRUE makes a dialog that failed to open, -1, count as cancelled.
BOOL AskTargetDirectory() {
    return DialogBox(app_instance, MAKEINTRESOURCE(DLG_TARGET), main_window, target_procedure) ==
           TRUE;
}
