// Running a modal dialog in the calling task: the owner (with DS_SYSMODAL every other top-level
// window of the session) is disabled while it runs, the loop gets every message of the task (so
// the task's other windows are served and sends from other tasks answered) and gives the
// dialog's to IsDialogMessage, until EndDialog. Then the owner is enabled and active again and
// the dialog is destroyed.
#pragma once

#include "win16/types.h"

namespace platform {

// EndDialog's value; −1 when the dialog was destroyed without it. A WM_QUIT that arrives ends
// the dialog as if cancelled (IDCANCEL) and is posted again for the task's own loop. The driver
// thread cannot wait for a user: a dialog it runs ends as cancelled once the session is idle.
int run_modal_dialog(HWND dialog, HWND owner);

}  // namespace platform
