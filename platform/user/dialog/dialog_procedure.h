// What every dialog window does: the dialog procedure is asked first; whatever it leaves
// (returns FALSE for) gets the dialog's default handling.
#pragma once

#include "win16/types.h"

namespace platform {

LRESULT default_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace platform
