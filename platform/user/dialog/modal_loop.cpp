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

// The windows a modal dialog keeps from input: its owner, or with DS_SYSMODAL every other
// top-level window. Those that were disabled already are left out, so they stay disabled.
std::vector<HWND> disable_behind(HWND dialog, HWND top_owner) {
    std::vector<HWND> candidates;
    if (GetWindowLong(dialog, GWL_STYLE) & DS_SYSMODAL) {
        candidates = Session::current().service<WindowManager>().top_level();
        std::erase(candidates, dialog);
    } else if (top_owner) {
        candidates.push_back(top_owner);
    }
    std::vector<HWND> disabled;
    for (HWND hwnd : candidates) {
        if (EnableWindow(hwnd, FALSE) == FALSE) {
            disabled.push_back(hwnd);
        }
    }
    return disabled;
}

}  // namespace

int run_modal_dialog(HWND dialog, HWND owner) {
    HWND top_owner = Session::current().service<WindowManager>().top_level_of(owner);
    std::vector<HWND> disabled = disable_behind(dialog, top_owner);
    // A dialog that ended while it was initialised is never shown.
    if (!ended_with(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    int result = pump_until_ended(dialog);
    for (HWND hwnd : disabled) {
        if (IsWindow(hwnd)) {
            EnableWindow(hwnd, TRUE);
        }
    }
    if (IsWindow(dialog)) {
        // Hidden while still above its owner, so that what it covered there is painted again
        // before the owner is activated and raised over where it lay.
        bool active = GetActiveWindow() == dialog;
        ShowWindow(dialog, SW_HIDE);
        if (top_owner && IsWindow(top_owner) && active) {
            SetActiveWindow(top_owner);
        }
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace platform
