/*
 * Finds the next message for a task and hands it to a window or timer procedure. take tries the
 * sources in a fixed order: posted messages, the quit indication, input, painting, then timers.
 * get, peek and wait_message first process sends from other tasks, then call take; get and
 * wait_message block and go round again when it finds nothing. Looking without removing uses the
 * same path, so has_work agrees with what a retrieval would find.
 */
#include <algorithm>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "user/hook/hook_chains.h"
#include "user/input/system_input.h"
#include "user/message/message_spy.h"
#include "user/message/message_system.h"
#include "user/paint/paint_messages.h"
#include "user/paint/painter.h"
#include "user/procedure/procedure_call.h"
#include "user/timer/timer_set.h"
#include "user/window/window_manager.h"
#include "win16/hook.h"

namespace platform {

bool MessageSystem::take_posted(MessageQueue& queue, const MessageFilter& filter, bool remove,
                                MSG& out) {
    auto it = std::ranges::find_if(
        queue.posted, [&](const MSG& msg) { return filter.accepts(msg.hwnd, msg.message); });
    if (it == queue.posted.end()) {
        return false;
    }
    out = *it;
    // The match may lie behind messages the filter rejects; those stay queued in their order.
    if (remove && it == queue.posted.begin()) {
        queue.posted.pop_front();
    } else if (remove) {
        queue.posted.erase(it);
    }
    return true;
}

bool MessageSystem::take_paint(TaskId task, const MessageFilter& filter, bool remove, MSG& out) {
    Painter& painter = session_.service<Painter>();
    while (next_paint_message(windows_, task, filter, out)) {
        const Window* window = windows_.find(out.hwnd);
        // The frame is painted only on a removing retrieval. If the window is then gone or has
        // nothing left to update, there is no message to report and the loop looks for another
        // window.
        if (remove && window->frame_invalid) {
            painter.paint_frame(out.hwnd);
            // Looked up again because the earlier pointer may not survive paint_frame.
            window = windows_.find(out.hwnd);
            if (!window || window->update.empty()) {
                continue;
            }
        }
        out.time = make_message(out.hwnd, 0, 0, 0).time;
        return true;
    }
    return false;
}

bool MessageSystem::take(TaskId task, const MessageFilter& filter, bool remove, MSG& out) {
    MessageQueue* queue = queue_of(task);
    if (!queue) {
        return false;
    }
    bool found = take_posted(*queue, filter, remove, out);
    // Quit waits until no posted message matches. Only the number range is checked, so a filter
    // for one window still receives it.
    if (!found && queue->quit_code && filter.in_range(WM_QUIT)) {
        out = make_message(HWND(), WM_QUIT, static_cast<WPARAM>(*queue->quit_code), 0);
        if (remove) {
            queue->quit_code.reset();
        }
        found = true;
    }
    if (!found) {
        found = input().take(task, filter, remove, out);
    }
    if (!found) {
        found = take_paint(task, filter, remove, out);
    }
    if (!found) {
        found = timers().take_due(task, filter, remove, out);
    }
    if (found && remove) {
        // Stored before the hook runs. The hook gets a pointer to out, so its changes reach the
        // caller but not last_retrieved.
        queue->last_retrieved = out;
        hooks().call(WH_GETMESSAGE, HC_ACTION, 0, reinterpret_cast<LPARAM>(&out));
    }
    return found;
}

bool MessageSystem::has_work(TaskId task, const MessageFilter& filter) {
    MessageQueue* queue = queue_of(task);
    MSG ignored;
    // A missing queue counts as work, so that a waiter wakes up and notices it instead of waiting
    // on.
    return !queue || !queue->incoming.empty() || take(task, filter, false, ignored);
}

bool MessageSystem::block(TaskId task, const MessageFilter& filter, const char* reason) {
    if (task == 0) {
        // Task 0 does not wait in the scheduler but runs it until there is work. Another outcome
        // gives false, and get then returns an empty message.
        RunResult result = scheduler_.run_until([&] { return has_work(0, filter); });
        return result.outcome == RunOutcome::Stopped;
    }
    MessageQueue* queue = queue_of(task);
    // armed_deadline keeps the same wake-up from being requested twice: with 500 armed, a next due
    // time of 500 asks for nothing, while 400 arms again.
    if (std::optional<uint64_t> due = timers().next_due(task);
        due && queue && queue->armed_deadline != *due) {
        queue->armed_deadline = *due;
        scheduler_.wake_at(task, *due);
    }
    scheduler_.wait(reason);
    // True means only that the wait ended; the caller must look again for a matching message.
    return true;
}

bool MessageSystem::get(MSG& out, const MessageFilter& filter) {
    TaskId self = current_task_id();
    for (;;) {
        // Done on every round, since an incoming send also wakes the task and its sender is
        // waiting.
        service_sends(self);
        if (take(self, filter, true, out)) {
            return out.message != WM_QUIT;
        }
        if (!queue_of(self) || !block(self, filter, "GetMessage")) {
            out = MSG();
            return false;
        }
    }
}

bool MessageSystem::peek(MSG& out, const MessageFilter& filter, UINT flags) {
    TaskId self = current_task_id();
    service_sends(self);
    if (take(self, filter, (flags & PM_REMOVE) != 0, out)) {
        return true;
    }
    if (!(flags & PM_NOYIELD)) {
        scheduler_.poll_empty();
    }
    return false;
}

void MessageSystem::wait_message() {
    TaskId self = current_task_id();
    MessageFilter any;
    for (;;) {
        service_sends(self);
        MSG ignored;
        if (take(self, any, false, ignored) || !queue_of(self) ||
            !block(self, any, "WaitMessage")) {
            return;
        }
    }
}

const MSG& MessageSystem::last_retrieved() {
    static const MSG none;
    // The reference points into the task's queue, so the next removing retrieval overwrites what
    // it shows.
    MessageQueue* queue = queue_of(current_task_id());
    return queue ? queue->last_retrieved : none;
}

// A message whose window is gone by now is dropped here rather than purged from the queue when
// the window died, so a loop that reads the whole queue still sees it.
LRESULT MessageSystem::dispatch(const MSG& msg) {
    spy_.record(SpyEvent::Dispatched, msg.hwnd, msg.message, msg.wParam, msg.lParam);
    // Comes before the window check, so a timer message with a procedure works without a window
    // too.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        return timers().call_procedure(msg);
    }
    if (!msg.hwnd) {
        return 0;
    }
    return deliver(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

}  // namespace platform
