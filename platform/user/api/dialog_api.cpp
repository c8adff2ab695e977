/*
 * Creates, runs and ends dialogs. The DialogBox and CreateDialog calls all meet in create_dialog
 * and differ in the modal flag of the request. A modal dialog then stays in run_modal_dialog until
 * EndDialog leaves a result in its DialogState, while a modeless one is returned to the caller at
 * once.
 */
#include "kernel/core/session.h"
#include "user/dialog/dialog_builder.h"
#include "user/dialog/dialog_keyboard.h"
#include "user/dialog/dialog_procedure.h"
#include "user/dialog/dialog_table.h"
#include "user/dialog/dialog_units.h"
#include "user/dialog/modal_loop.h"
#include "win16/dialog.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"
#include "win16/message.h"
#include "win16/window.h"

using platform::DialogRequest;
using platform::DialogState;
using platform::DialogTable;

namespace {

DialogTable& dialogs() {
    return platform::Session::current().service<DialogTable>();
}

HWND create_dialog(const DialogRequest& request) {
    // An empty owner is allowed, but a handle that no longer names a window stops the creation. A
    // missing template ends in the same empty handle.
    if (request.owner && !IsWindow(request.owner)) {
        return HWND();
    }
    std::optional<platform::DialogTemplate> found =
        platform::find_dialog_template(request.instance, request.template_name);
    return found ? platform::build_dialog(request, *found) : HWND();
}

}  // namespace

int DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                   LPARAM init_param) {
    HWND dialog = create_dialog({instance, template_name, owner, procedure, init_param, true});
    // -1 reports that no dialog could be created, in which case the modal loop is never entered.
    return dialog ? platform::run_modal_dialog(dialog, owner) : -1;
}

int DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure) {
    return DialogBoxParam(instance, template_name, owner, procedure, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                       LPARAM init_param) {
    return create_dialog({instance, template_name, owner, procedure, init_param, false});
}

HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure) {
    return CreateDialogParam(instance, template_name, owner, procedure, 0);
}

void EndDialog(HWND dialog, int result) {
    DialogState* state = dialogs().find(dialog);
    if (!state) {
        return;
    }
    // A modeless dialog has no loop waiting for a result, so it is only hidden and the result is
    // dropped. Its window still has to be destroyed by someone else.
    if (!state->modal) {
        ShowWindow(dialog, SW_HIDE);
        return;
    }
    // Stored before the message is posted, so that the loop finds the result when it wakes.
    state->result = result;
    // The modal loop may be waiting for a message; this one lets it see that the dialog ended.
    PostMessage(dialog, WM_NULL, 0, 0);
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return platform::default_dialog_procedure(dialog, message, wparam, lparam);
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    return msg && platform::handle_dialog_message(dialog, *msg) ? TRUE : FALSE;
}

void MapDialogRect(HWND dialog, RECT* rect) {
    const DialogState* state = dialogs().find(dialog);
    // Uses the units kept for this dialog, which can differ from the system font units that
    // GetDialogBaseUnits reports. For a window that is not a dialog the rectangle stays as it was.
    if (state && rect) {
        *rect = platform::units_to_pixels(*rect, state->units);
    }
}

LONG GetDialogBaseUnits() {
    platform::DialogBaseUnits units = platform::base_units_of(HFONT(GetStockObject(SYSTEM_FONT)));
    // The horizontal unit is in the low word and the vertical one in the high word: 8 and 16 give
    // 0x00100008.
    return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}
