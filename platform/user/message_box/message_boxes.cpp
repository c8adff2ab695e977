#include "user/message_box/message_boxes.h"

#include <algorithm>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/hook/hook_chains.h"
#include "user/message_box/box_buttons.h"
#include "user/message_box/terminal_box.h"
#include "user/window/window_manager.h"
#include "win16/hook.h"
#include "win16/input.h"
#include "win16/message_box.h"
#include "win16/window.h"

namespace platform {

MessageBoxes::MessageBoxes(Session& session) : session_(session), presenter_(present_on_terminal) {}

int MessageBoxes::show(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    WindowManager& windows = session_.service<WindowManager>();
    if (buttons_of(style).empty() || (owner && !windows.find(owner))) {
        return 0;
    }
    MessageBoxRecord box;
    box.task = current_task_id();
    box.owner = owner;
    box.text = text ? text : "";
    if (caption) {
        box.caption = caption;
    }
    box.shown_caption = caption ? caption : "Error";
    box.style = style;

    HWND active_before = GetActiveWindow();
    std::vector<HWND> disabled = disable_behind(owner, style);
    bool system_modal = (style & MB_MODEMASK) == MB_SYSTEMMODAL;
    if (system_modal) {
        notify_journals(HC_SYSMODALON);
    }
    box.answer = answer(box);
    if (system_modal) {
        notify_journals(HC_SYSMODALOFF);
    }
    for (HWND hwnd : disabled) {
        if (windows.find(hwnd)) {
            EnableWindow(hwnd, TRUE);
        }
    }
    // A box shown as a window took the activation; it goes back to where it was.
    if (windows.find(active_before) && GetActiveWindow() != active_before) {
        SetActiveWindow(active_before);
    }
    shown_.push_back(box);
    return box.answer;
}

// The owner, or for a task-modal box without one every top-level window of the task, or for a
// system-modal box every top-level window of the session, so that no task gets input; windows
// that were disabled already stay out of the list, so closing the box leaves them disabled.
std::vector<HWND> MessageBoxes::disable_behind(HWND owner, UINT style) {
    std::vector<HWND> candidates;
    WindowManager& windows = session_.service<WindowManager>();
    const UINT mode = style & MB_MODEMASK;
    if (mode == MB_SYSTEMMODAL) {
        candidates = windows.top_level();
    } else if (owner) {
        candidates.push_back(windows.top_level_of(owner));
    } else if (mode == MB_TASKMODAL) {
        for (HWND top : windows.top_level()) {
            if (windows.find(top)->task == current_task_id()) {
                candidates.push_back(top);
            }
        }
    }
    std::vector<HWND> disabled;
    for (HWND hwnd : candidates) {
        if (EnableWindow(hwnd, FALSE) == FALSE) {
            disabled.push_back(hwnd);
        }
    }
    return disabled;
}

void MessageBoxes::notify_journals(int code) {
    HookChains& hooks = session_.service<HookChains>();
    hooks.call(WH_JOURNALRECORD, code, 0, 0);
    hooks.call(WH_JOURNALPLAYBACK, code, 0, 0);
}

int MessageBoxes::answer(const MessageBoxRecord& box) {
    if (!answers_.empty()) {
        int id = answers_.front();
        answers_.pop_front();
        return checked_answer(box, id);
    }
    return presenter_(box);
}

int MessageBoxes::checked_answer(const MessageBoxRecord& box, int id) {
    std::span<const int> buttons = buttons_of(box.style);
    if (std::ranges::find(buttons, id) != buttons.end()) {
        return id;
    }
    faults_.push_back("the script answered \"" + box.shown_caption + "\" with button " +
                      std::to_string(id) + ", which the box does not have");
    return default_button_of(box.style);
}

}  // namespace platform
