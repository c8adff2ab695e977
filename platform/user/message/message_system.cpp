/*
 * Keeps one queue per task and puts posted messages and quit requests into it. post finds the task
 * that owns the window, make_message stamps time and cursor position, and enqueue records the
 * message, stores it and wakes the task. Queues appear on first use through queue_of and go in
 * task_ended, which first releases every sender still waiting.
 */
#include "user/message/message_system.h"

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "user/hook/hook_chains.h"
#include "user/input/system_input.h"
#include "user/message/message_spy.h"
#include "user/timer/timer_set.h"
#include "user/window/window_manager.h"

namespace platform {

MessageSystem::MessageSystem(Session& session)
    : session_(session),
      scheduler_(session.scheduler()),
      windows_(session.service<WindowManager>()),
      spy_(session.service<MessageSpy>()) {
    scheduler_.add_observer(this);
}

MessageSystem::~MessageSystem() {
    scheduler_.remove_observer(this);
}

// Looks the service up on first use and keeps the pointer, so the constructor need not request
// these services itself.
template <typename Service>
Service& MessageSystem::cached(Service*& slot) const {
    if (!slot) {
        slot = &session_.service<Service>();
    }
    return *slot;
}

SessionClock& MessageSystem::clock() const {
    return cached(clock_);
}
SystemInput& MessageSystem::input() const {
    return cached(input_);
}
TimerSet& MessageSystem::timers() const {
    return cached(timers_);
}
HookChains& MessageSystem::hooks() const {
    return cached(hooks_);
}

// Creates the queue on demand, but gives null for a task that is no longer alive, so an ended task
// does not get a new one. Task 0 is exempt from that check.
MessageQueue* MessageSystem::queue_of(TaskId task) {
    auto it = queues_.find(task);
    if (it != queues_.end()) {
        return &it->second;
    }
    if (task != 0 && !scheduler_.is_alive(task)) {
        return nullptr;
    }
    return &queues_[task];
}

MSG MessageSystem::make_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wparam;
    msg.lParam = lparam;
    msg.time = static_cast<DWORD>(clock().now_exact());
    msg.pt = input().cursor();
    return msg;
}

bool MessageSystem::enqueue(TaskId task, const MSG& msg) {
    MessageQueue* queue = queue_of(task);
    if (!queue) {
        return false;
    }
    spy_.record(SpyEvent::Posted, msg.hwnd, msg.message, msg.wParam, msg.lParam);
    queue->posted.push_back(msg);
    wake(task);
    return true;
}

void MessageSystem::wake(TaskId task) {
    // Progress is noted for task 0 too, which is never woken through the scheduler.
    scheduler_.note_progress();
    if (task != 0) {
        scheduler_.wake(task);
    }
}

bool MessageSystem::post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND target : windows_.top_level()) {
            post(target, message, wparam, lparam);
        }
        // A broadcast reports success even if single posts failed.
        return true;
    }
    if (!hwnd) {
        return post_to_task(current_task_id(), message, wparam, lparam);
    }
    const Window* window = windows_.find(hwnd);
    // Erasing the entry makes the failure happen once; the next post to that window goes through.
    if (!window || (!failing_posts_.empty() && failing_posts_.erase(hwnd.value()) > 0)) {
        return false;
    }
    return enqueue(window->task, make_message(hwnd, message, wparam, lparam));
}

bool MessageSystem::post_to_task(TaskId task, UINT message, WPARAM wparam, LPARAM lparam) {
    return enqueue(task, make_message(HWND(), message, wparam, lparam));
}

void MessageSystem::post_quit(int exit_code) {
    if (MessageQueue* queue = queue_of(current_task_id())) {
        // Kept as a value beside the posted messages, so a second call before retrieval replaces
        // the exit code.
        queue->quit_code = exit_code;
        scheduler_.note_progress();
    }
}

// Whoever still waits for an answer from the ending task gets 0.
void MessageSystem::task_ended(TaskId task, std::vector<Leak>&) {
    auto it = queues_.find(task);
    if (it == queues_.end()) {
        return;
    }
    // Moved out and erased before anyone is answered, so the ending task's queue can no longer be
    // found while senders are woken.
    MessageQueue queue = std::move(it->second);
    queues_.erase(it);
    for (auto& pending : queue.incoming) {
        complete(*pending, 0);
    }
    // Sends already answered through reply keep their result, as complete skips them.
    for (auto& pending : queue.replying) {
        complete(*pending, 0);
    }
}

}  // namespace platform
