/*
 * Keeps timers and turns them into WM_TIMER messages on demand: nothing is queued here, and
 * take_due builds the message when a task asks and a timer's time has come. A timer is known by
 * its window and id together; without a window, the id is chosen here. next_due tells how long a
 * task may wait, and set wakes the task so that a new time is noticed. Timers go when they are
 * killed, when their window is destroyed or when their task ends, which the set learns by
 * observing the scheduler for its whole lifetime.
 */
#include "user/timer/timer_set.h"

#include <algorithm>
#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "user/message/message_system.h"
#include "user/window/window_manager.h"

namespace platform {

TimerSet::TimerSet(Session& session) : session_(session), clock_(session.service<SessionClock>()) {
    session_.scheduler().add_observer(this);
}

TimerSet::~TimerSet() {
    session_.scheduler().remove_observer(this);
}

// The pointer leads into timers_ and must not be kept across an insertion or removal.
TimerSet::Timer* TimerSet::find(HWND hwnd, UINT id) {
    auto it = std::ranges::find_if(
        timers_, [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
    return it == timers_.end() ? nullptr : &*it;
}

// Picks the lowest id no windowless timer uses: with 1 and 3 taken it gives 2. Counting starts at
// 1 because 0 is the failure result of set.
UINT TimerSet::unused_id() const {
    for (UINT id = 1;; ++id) {
        if (std::ranges::none_of(
                timers_, [&](const Timer& timer) { return !timer.hwnd && timer.id == id; })) {
            return id;
        }
    }
}

UINT TimerSet::set(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc) {
    TaskId task = current_task_id();
    if (hwnd) {
        const Window* window = session_.service<WindowManager>().find(hwnd);
        if (!window) {
            return 0;
        }
        // The timer belongs to the window's task, which need not be the caller's.
        task = window->task;
    } else {
        id = unused_id();
    }
    // With a period of 0 the timer would be due again the moment it was taken.
    uint32_t period = std::max<uint32_t>(elapse_ms, 1);
    ProcToken token = session_.service<ProcedureTable>().accept(reinterpret_cast<FARPROC>(proc));
    Timer timer{hwnd, id, task, period, clock_.now_exact() + period, token};
    // Setting the same window and id again restarts the timer with the new values but keeps its
    // place in the vector.
    if (Timer* existing = find(hwnd, id)) {
        *existing = timer;
    } else {
        timers_.push_back(timer);
    }
    session_.service<MessageSystem>().wake(task);
    return id;
}

bool TimerSet::kill(HWND hwnd, UINT id) {
    return std::erase_if(timers_, [&](const Timer& timer) {
               return timer.hwnd == hwnd && timer.id == id;
           }) > 0;
}

// Takes the first due timer in vector order that passes the filter, not the one due longest.
// Without remove the due time stays, so the same timer can be found again.
bool TimerSet::take_due(TaskId task, const MessageFilter& filter, bool remove, MSG& out) {
    uint64_t now = clock_.now_exact();
    for (Timer& timer : timers_) {
        if (timer.task != task || timer.due > now || !filter.accepts(timer.hwnd, WM_TIMER)) {
            continue;
        }
        out = MSG();
        out.hwnd = timer.hwnd;
        out.message = WM_TIMER;
        out.wParam = timer.id;
        out.lParam =
            timer.proc ? reinterpret_cast<LPARAM>(ProcedureTable::as_value(timer.proc)) : 0;
        out.time = static_cast<DWORD>(now);
        if (remove) {
            // Counted from now, not from the old due time: a period of 100 due at 1000 but taken
            // at 1250 is next due at 1350.
            timer.due = now + timer.elapse;
        }
        return true;
    }
    return false;
}

// Empty when the task has no timers; the time returned may already have passed.
std::optional<uint64_t> TimerSet::next_due(TaskId task) const {
    std::optional<uint64_t> earliest;
    for (const Timer& timer : timers_) {
        if (timer.task == task && (!earliest || timer.due < *earliest)) {
            earliest = timer.due;
        }
    }
    return earliest;
}

LRESULT TimerSet::call_procedure(const MSG& msg) {
    // The lParam is the procedure value take_due put in the message; it is turned back into a
    // token, and nothing is called if that does not resolve.
    ProcToken token =
        session_.service<ProcedureTable>().accept(reinterpret_cast<FARPROC>(msg.lParam));
    auto proc = session_.service<ProcedureTable>().resolve_as<TIMERPROC>(token, "a timer callback");
    if (proc) {
        proc(msg.hwnd, WM_TIMER, msg.wParam, static_cast<DWORD>(clock_.now_exact()));
    }
    return 0;
}

void TimerSet::window_destroyed(HWND hwnd) {
    std::erase_if(timers_, [&](const Timer& timer) { return timer.hwnd == hwnd; });
}

void TimerSet::task_ended(TaskId task, std::vector<Leak>& leaks) {
    // The predicate also records the leak. It runs once per timer, so a timer left behind is
    // listed once and then dropped.
    std::erase_if(timers_, [&](const Timer& timer) {
        if (timer.task != task) {
            return false;
        }
        leaks.push_back({"timer", "timer " + std::to_string(timer.id) + " of window " +
                                      std::to_string(timer.hwnd.value())});
        return true;
    });
}

}  // namespace platform
