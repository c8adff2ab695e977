/*
 * Keeps one DialogState per window handle value and drops it either on request or when a lookup
 * finds that the window is gone.
 */
#include "user/dialog/dialog_table.h"

#include "kernel/core/session.h"
#include "user/window/class_registry.h"
#include "user/window/window_manager.h"
#include "win16/dialog.h"
#include "win16/gdi_objects.h"
#include "win16/window.h"

namespace platform {

DialogTable::DialogTable(Session& session) : session_(session) {
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    // Extra window bytes that include DWL_MSGRESULT, where ask_dialog_procedure reads the
    // procedure's results.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = system_dialog_class;
    session_.service<ClassRegistry>().register_class(wc);
}

DialogState* DialogTable::find(HWND dialog) {
    auto found = dialogs_.find(dialog.value());
    if (found == dialogs_.end()) {
        return nullptr;
    }
    // A dialog whose task ended lost its window without WM_NCDESTROY.
    if (!session_.service<WindowManager>().find(dialog)) {
        remove(dialog);
        return nullptr;
    }
    return &found->second;
}

DialogState& DialogTable::add(HWND dialog, DialogState state) {
    // Map entries do not move, so the reference stays valid while other dialogs come and go, until
    // this one is removed.
    return dialogs_.insert_or_assign(dialog.value(), state).first->second;
}

void DialogTable::remove(HWND dialog) {
    auto found = dialogs_.find(dialog.value());
    // A second removal finds nothing, so the font is deleted once.
    if (found == dialogs_.end()) {
        return;
    }
    if (found->second.font) {
        DeleteObject(found->second.font);
    }
    dialogs_.erase(found);
}

}  // namespace platform
