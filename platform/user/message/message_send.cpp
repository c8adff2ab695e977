/*
 * Carries sent messages to window procedures and their results back. A window of the current task
 * or of task 0 is called directly; otherwise a PendingSend goes into the other task's incoming
 * queue and the sender waits for its done flag. The receiver runs it in service_sends, and the
 * answer comes from the procedure's return, an earlier reply, or the end of the task, whichever is
 * first.
 */
#include <algorithm>
#include <string>

#include "kernel/core/scheduler.h"
#include "user/message/message_spy.h"
#include "user/message/message_system.h"
#include "user/procedure/procedure_call.h"
#include "user/window/window_manager.h"

namespace platform {

LRESULT MessageSystem::send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd != HWND_BROADCAST) {
        return send_to_window(hwnd, message, wparam, lparam);
    }
    for (HWND target : windows_.top_level()) {
        send_to_window(target, message, wparam, lparam);
    }
    return 0;
}

LRESULT MessageSystem::send_to_window(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const Window* window = windows_.find(hwnd);
    if (!window) {
        return 0;
    }
    spy_.record(SpyEvent::Sent, hwnd, message, wparam, lparam);
    TaskId target = window->task;
    if (target == 0 || target == current_task_id()) {
        return deliver(hwnd, message, wparam, lparam);
    }
    return send_to_task(target, hwnd, message, wparam, lparam);
}

LRESULT MessageSystem::deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const Window* window = windows_.find(hwnd);
    if (!window) {
        return 0;
    }
    return call_window_procedure(window->procedure, hwnd, message, wparam, lparam);
}

LRESULT MessageSystem::send_to_task(TaskId target, HWND hwnd, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
    MessageQueue* queue = queue_of(target);
    if (!queue) {
        return 0;
    }
    TaskId self = current_task_id();
    // Shared, because the sender and the receiver's queue both hold it and either may let go
    // first.
    auto pending =
        std::make_shared<PendingSend>(PendingSend{self, hwnd, message, wparam, lparam, 0, false});
    queue->incoming.push_back(pending);
    wake(target);
    if (self == 0) {
        scheduler_.run_until([&pending] { return pending->done; });
        // The run can end without an answer. A send still in the queue is then withdrawn so it is
        // not delivered later, and the result stays 0.
        if (MessageQueue* unanswered = queue_of(target); unanswered && !pending->done) {
            std::erase(unanswered->incoming, pending);
        }
        return pending->result;
    }
    std::string reason = "SendMessage to " + scheduler_.module_of(target);
    for (;;) {
        // Serving its own sends while it waits avoids a deadlock: if A sends to B and B's handler
        // sends back to A, A must answer before B can.
        service_sends(self);
        if (pending->done) {
            return pending->result;
        }
        scheduler_.wait(reason, WaitKind::Reply);
    }
}

void MessageSystem::service_sends(TaskId task) {
    for (;;) {
        MessageQueue* queue = queue_of(task);
        if (!queue || queue->incoming.empty()) {
            return;
        }
        std::shared_ptr<PendingSend> pending = queue->incoming.front();
        queue->incoming.pop_front();
        // Must precede deliver, so that in_send and reply called from the handler find this send.
        queue->replying.push_back(pending);
        LRESULT result = deliver(pending->hwnd, pending->message, pending->wparam, pending->lparam);
        // The queue is fetched again because the task may have lost it during deliver.
        if (MessageQueue* after = queue_of(task)) {
            std::erase(after->replying, pending);
        }
        complete(*pending, result);
    }
}

void MessageSystem::complete(PendingSend& pending, LRESULT result) {
    // The first answer counts: after a reply, the procedure's own return value is ignored.
    if (pending.done) {
        return;
    }
    pending.result = result;
    pending.done = true;
    wake(pending.sender);
}

bool MessageSystem::in_send() const {
    auto it = queues_.find(current_task_id());
    return it != queues_.end() && !it->second.replying.empty();
}

void MessageSystem::reply(LRESULT result) {
    MessageQueue* queue = queue_of(current_task_id());
    if (queue && !queue->replying.empty()) {
        // The last entry is the innermost send, the one whose handler is running now.
        complete(*queue->replying.back(), result);
    }
}

}  // namespace platform
