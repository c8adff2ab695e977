#include "user/dialog/modal_loop.h"

#include "kernel/core/session.h"
#include "user/dialog/dialog_table.h"
#include "user/window/window_manager.h"
#include "win16/dialog.h"
#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/message.h"
#include "win16/window.h"

namespace platform {

namespace {

std::optional<int> ended_with(HWND dialog) {
    DialogState* state = Session::current().service<DialogTable>().find(dialog);
    if (!state) {
        return -1;
    }
    return state->result;
}

int pump_until_ended(HWND dialog) {
    MSG msg;
    for (;;) {
        if (std::optional<int> result = ended_with(dialog)) {
            return *result;
        }
        msg = MSG();
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            // The driver's GetMessage also ends when the session is idle; that is no quit.
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
            }
            return IDCANCEL;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace

int run_modal_dialog(HWND dialog, HWND owner) {
    HWND top_owner = Session::current().service<WindowManager>().top_level_of(owner);
    bool disabled_owner = top_owner && EnableWindow(top_owner, FALSE) == FALSE;
    ShowWindow(dialog, SW_SHOWNORMAL);
    int result = pump_until_ended(dialog);
    if (disabled_owner && IsWindow(top_owner)) {
        EnableWindow(top_owner, TRUE);
    }
    if (IsWindow(dialog)) {
        if (top_owner && IsWindow(top_owner) && GetActiveWindow() == dialog) {
            SetActiveWindow(top_owner);
        }
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace platform
