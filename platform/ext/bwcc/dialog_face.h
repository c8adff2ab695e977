// "BorDlg": a standard dialog on the library's light grey face. The dialog itself, its static
// texts and its buttons are drawn on the grey unless the dialog procedure chooses a brush;
// edit fields and list boxes keep the window colour.
#pragma once

#include "win16/types.h"

namespace platform::bwcc {

LRESULT grey_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace platform::bwcc
