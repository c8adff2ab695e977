// Timers on the session clock. A due timer yields one WM_TIMER when its task has nothing else to
// retrieve; taking it schedules the next one a full period later, so a slow reader never finds a
// backlog. A waiting task is woken at the next due time through the scheduler, which is what lets
// a test's run_for fire timers on virtual time.
#pragma once

#include <optional>
#include <vector>

#include "kernel/core/task_observer.h"
#include "user/message/message_filter.h"
#include "user/procedure/procedure_table.h"
#include "win16/timer.h"

namespace platform {

class Session;
class SessionClock;

class TimerSet : public TaskObserver {
  public:
    explicit TimerSet(Session& session);
    ~TimerSet() override;
    TimerSet(const TimerSet&) = delete;
    TimerSet& operator=(const TimerSet&) = delete;

    UINT set(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc);
    bool kill(HWND hwnd, UINT id);

    bool take_due(TaskId task, const MessageFilter& filter, bool remove, MSG& out);
    std::optional<uint64_t> next_due(TaskId task) const;
    // Runs a timer message's callback (its lParam).
    LRESULT call_procedure(const MSG& msg);

    void window_destroyed(HWND hwnd);
    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Timer {
        HWND hwnd;
        UINT id = 0;
        TaskId task = 0;
        uint32_t elapse = 0;
        uint64_t due = 0;
        ProcToken proc = 0;
    };
    Timer* find(HWND hwnd, UINT id);
    UINT unused_id() const;

    Session& session_;
    SessionClock& clock_;
    std::vector<Timer> timers_;  // in creation order, so equal due times fire in that order
};

}  // namespace platform
