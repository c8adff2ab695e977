// Making a dialog from its template: the dialog window in its font and place, its controls in
// template order (each sized in dialog units and given the font), then WM_INITDIALOG and the
// first focus. Controls that ask their parent something while they are created (WM_MEASUREITEM)
// reach the dialog procedure, since it is attached before the first control is made.
#pragma once

#include "user/dialog/dialog_template.h"
#include "win16/dialog.h"

namespace platform {

struct DialogRequest {
    HINSTANCE instance;
    LPCSTR template_name = nullptr;
    HWND owner;
    DLGPROC procedure = nullptr;
    LPARAM init_param = 0;
    bool modal = false;
};

// The dialog's template, from the module's resources; nullopt when there is none or it is
// malformed.
std::optional<DialogTemplate> find_dialog_template(HINSTANCE instance, LPCSTR name);
// The dialog window, shown when the template says WS_VISIBLE; 0 when it cannot be made (the
// window or one of its controls could not be created, or WM_INITDIALOG destroyed it).
HWND build_dialog(const DialogRequest& request, const DialogTemplate& dialog);

}  // namespace platform
