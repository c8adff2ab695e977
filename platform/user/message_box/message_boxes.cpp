#include "user/message_box/message_boxes.h"

#include <algorithm>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/hook/hook_chains.h"
#include "user/message_box/box_buttons.h"
#include "user/message_box/terminal_box.h"
#include "user/window/window_manager.h"
#include "win16/hook.h"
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

    bool disabled_owner = owner && EnableWindow(owner, FALSE) == FALSE;
    bool system_modal = (style & MB_MODEMASK) == MB_SYSTEMMODAL;
    if (system_modal) {
        notify_journals(HC_SYSMODALON);
    }
    box.answer = answer(box);
    if (system_modal) {
        notify_journals(HC_SYSMODALOFF);
    }
    if (disabled_owner && windows.find(owner)) {
        EnableWindow(owner, TRUE);
    }
    shown_.push_back(box);
    return box.answer;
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
