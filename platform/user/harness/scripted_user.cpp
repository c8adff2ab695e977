/*
 * Plays a queue of user steps against a running session and stands in for the user at message
 * boxes. Public calls only queue steps; run() alternates between letting the scheduler work and
 * taking the next step. A message box is held up by a nested message loop in its own task, and a
 * step ends that loop by storing an answer and waking the task. The list of open boxes links the
 * two sides: it points at records on the stacks of the waiting tasks.
 */
#include "user/harness/scripted_user.h"

#include "kernel/core/session.h"
#include "user/input/system_input.h"
#include "user/menu/menu_set.h"
#include "user/message/message_system.h"
#include "user/message_box/box_buttons.h"
#include "user/message_box/terminal_box.h"
#include "win16/message.h"
#include "win16/window.h"

namespace platform {

ScriptedUser::ScriptedUser(Session& session) : session_(session) {
    // The presenter holds `this`, so the destructor has to replace it before the object is gone.
    session_.service<MessageBoxes>().set_presenter(
        [this](const MessageBoxRecord& box) { return keep_box_up(box); });
}

// Boxes still up take their default button and are closed before the user goes, since their
// tasks refer to this object until they are.
ScriptedUser::~ScriptedUser() {
    for (OpenBox* open : open_) {
        close_box(*open, default_button_of(open->box->style));
    }
    // Storing the answers is not enough: each task must run again to leave keep_box_up and take
    // its record off the list.
    session_.scheduler().run_until([this] { return open_.empty(); });
    session_.service<MessageBoxes>().set_presenter(present_on_terminal);
}

void ScriptedUser::add(std::string what, std::function<bool()> act) {
    // A condition set by when() is used up by the first step added after it; later steps wait for
    // idle again.
    if (pending_ready_) {
        what += " when " + pending_event_;
    }
    steps_.push_back({std::move(what), std::move(act), std::move(pending_ready_)});
    // A moved-from function has no certain state, so it is emptied outright; otherwise the next
    // step might seem to have a condition.
    pending_ready_ = nullptr;
}

ScriptedUser& ScriptedUser::when(std::string what, std::function<bool()> condition) {
    pending_event_ = std::move(what);
    pending_ready_ = std::move(condition);
    return *this;
}

ScriptedUser& ScriptedUser::when_window(const char* class_name, const char* title) {
    std::string what = std::string("a window of class ") + class_name + " is up";
    // Both pointers are kept until the step is taken, so the strings must live that long; literals
    // do.
    return when(std::move(what),
                [class_name, title] { return static_cast<bool>(FindWindow(class_name, title)); });
}

void ScriptedUser::perform(std::string what, std::function<bool()> act) {
    add(std::move(what), std::move(act));
}

void ScriptedUser::key(int virtual_key, bool down) {
    add("key " + std::to_string(virtual_key), [this, virtual_key, down] {
        session_.service<SystemInput>().key(virtual_key, down);
        return true;
    });
}

void ScriptedUser::press(int virtual_key) {
    // Read before key(), which uses the condition up.
    bool on_event = static_cast<bool>(pending_ready_);
    key(virtual_key, true);
    // The release gets a condition that already holds, so it follows at once even while tasks keep
    // running. Without an event it waits for idle, as the press does.
    if (on_event) {
        when("the key went down", [] { return true; });
    }
    key(virtual_key, false);
}

void ScriptedUser::mouse(UINT message, POINT point) {
    add("mouse message " + std::to_string(message), [this, message, point] {
        session_.service<SystemInput>().mouse(message, point);
        return true;
    });
}

void ScriptedUser::choose_system_item(HWND hwnd, UINT id) {
    add("choose system-menu item " + std::to_string(id) + " of window " +
            std::to_string(hwnd.value()),
        [this, hwnd, id] { return session_.service<MenuSet>().choose_system_item(hwnd, id); });
}

void ScriptedUser::answer(int button) {
    // The box is picked when the step is taken, not when it is queued.
    add("answer a message box with button " + std::to_string(button),
        [this, button] { return answer_open_box(button); });
}

void ScriptedUser::answer_box(size_t n, int button) {
    when("message box " + std::to_string(n) + " is up",
         [this, n] { return open_box(n) != nullptr; });
    add("answer it with button " + std::to_string(button), [this, n, button] {
        // Looked up again when the step acts; if the box is gone by then, the step is recorded as
        // a fault.
        OpenBox* open = open_box(n);
        if (!open) {
            return false;
        }
        close_box(*open, session_.service<MessageBoxes>().checked_answer(*open->box, button));
        return true;
    });
}

ScriptedUser::OpenBox* ScriptedUser::open_box(size_t number) const {
    for (OpenBox* open : open_) {
        // A box already answered stays listed until its task runs again, so it is passed over
        // here.
        if (open->number == number && open->answer == 0) {
            return open;
        }
    }
    return nullptr;
}

// Runs until the step's event; a session that comes to rest first cannot bring it.
RunResult ScriptedUser::run_to_event(Step& step) {
    RunResult result = session_.scheduler().run_until(step.ready);
    // The condition is tested once more because it may have come true just as the session stopped
    // for another reason.
    if (result.outcome == RunOutcome::Stopped || step.ready()) {
        if (!step.act()) {
            faults_.push_back("could not " + step.what);
        }
    } else {
        faults_.push_back("waited in vain to " + step.what);
    }
    return result;
}

RunResult ScriptedUser::run() {
    for (;;) {
        // A step with an event goes ahead without waiting for idle first.
        if (!steps_.empty() && steps_.front().ready) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            RunResult result = run_to_event(step);
            // A deadlock or livelock ends the run with the remaining steps still queued; after
            // other outcomes the next step is tried.
            if (result.outcome == RunOutcome::Deadlock || result.outcome == RunOutcome::Livelock) {
                return result;
            }
            continue;
        }
        RunResult result = session_.scheduler().run_until_idle();
        bool idle = result.outcome == RunOutcome::Idle || result.outcome == RunOutcome::AllExited;
        // Idle with steps left goes on to the next step. Idle with none left is the normal end,
        // and any other outcome is returned at once.
        if (!idle || steps_.empty()) {
            return result;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (!step.act()) {
            faults_.push_back("could not " + step.what);
        }
    }
}

bool ScriptedUser::answer_open_box(int button) {
    if (open_.empty()) {
        return false;
    }
    // New boxes are added at the back, so this is the one opened last.
    OpenBox& open = *open_.back();
    close_box(open, session_.service<MessageBoxes>().checked_answer(*open.box, button));
    return true;
}

void ScriptedUser::close_box(OpenBox& open, int button) {
    open.answer = button;
    // The empty message has no effect of its own; it makes GetMessage return, so the box's loop
    // tests the answer again.
    session_.service<MessageSystem>().post_to_task(open.box->task, WM_NULL, 0, 0);
}

// The box's task runs its messages until a step answers; the driver cannot wait for itself, so a
// box it opens takes its default button. A quit message ends the box with its default button and
// is put back for the task's own loop.
int ScriptedUser::keep_box_up(const MessageBoxRecord& box) {
    // Returns before the count goes up, so the driver's boxes take no number.
    if (box.task == 0) {
        return default_button_of(box.style);
    }
    // An answer of 0 means still up, so a real answer must not be 0.
    OpenBox open{&box, ++boxes_presented_, 0};
    open_.push_back(&open);
    MSG msg;
    while (open.answer == 0) {
        // GetMessage returns zero for WM_QUIT, whose wParam is the exit code to post again.
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            open.answer = default_button_of(box.style);
            break;
        }
        DispatchMessage(&msg);
    }
    // Removed by address, since boxes of different tasks may close in any order. It must happen
    // before returning, because the record lives in this call.
    std::erase(open_, &open);
    return open.answer;
}

}  // namespace platform
