// Where the focus goes inside a dialog: to a control chosen by the keyboard (an edit field then
// has its whole text selected, ready to be typed over), to the first tab stop when the dialog is
// made, and back to the control that had it when the dialog is activated again; an edit field
// given the focus in these ways has its whole text selected too.
#pragma once

#include "win16/types.h"

namespace platform {

bool is_inside(HWND ancestor, HWND hwnd);
// The dialog's control that has the focus or holds the window that has it; 0 when the focus is
// elsewhere.
HWND focus_in(HWND dialog);
void move_focus_to(HWND control);
// The control that had the focus last, or the first tab stop; the dialog itself without either.
void restore_dialog_focus(HWND dialog);
void remember_dialog_focus(HWND dialog);

}  // namespace platform
