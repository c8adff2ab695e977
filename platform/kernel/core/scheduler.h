// Cooperative multitasking: every task runs on a fiber of its own on the driver's thread (a test,
// or the launcher's main loop), and exactly one of them holds the baton at any time: a task, or
// the driver. A task gives the baton up only inside platform calls; the next task is chosen round
// robin among the ready ones, so a session replays the same interleaving every time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/core/fiber.h"
#include "kernel/core/leak_report.h"
#include "kernel/core/session_config.h"

namespace platform {

class Session;
class SessionClock;
class TaskObserver;
struct TaskRecord;

enum class TaskState : uint8_t { Ready, Running, Waiting, Exited };

// What a waiting task waits for; a wait for a reply that no task can ever give is a deadlock.
enum class WaitKind : uint8_t { Event, Reply };

struct TaskSnapshot {
    TaskId id = 0;
    std::string module;
    TaskState state = TaskState::Ready;
    WaitKind wait_kind = WaitKind::Event;
    std::string waiting_for;
};

enum class RunOutcome : uint8_t {
    Idle,       // every live task waits for an event
    AllExited,  // no task is left
    Deadlock,   // every live task waits, and some wait for a reply
    Livelock,   // tasks keep polling and nothing ever happens
    Stopped,    // the caller's stop condition became true
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Idle;
    std::vector<TaskSnapshot> tasks;
    std::string describe() const;  // one line per task, for test failures and the launcher
};

struct TaskStart {
    std::string module;  // shown in reports
    std::function<int()> body;
};

class Scheduler {
  public:
    explicit Scheduler(Session& session);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void add_observer(TaskObserver* observer);
    void remove_observer(TaskObserver* observer);

    // Creates a ready task; the calling task (or 0 for the driver) is its parent.
    TaskId start(TaskStart start);
    // From a task: starts a child and runs it until it first waits, yields or ends, then resumes
    // the caller.
    TaskId start_and_run_until_blocked(TaskStart start);

    // ---- Called by the running task ----
    TaskId current() const;  // 0 on the driver
    // Gives the baton away until wake() is called for this task. Returns at once when a wake
    // arrived since the last wait, so check-then-wait never loses a wake-up.
    void wait(std::string_view reason, WaitKind kind = WaitKind::Event);
    // Lets the other ready tasks run; the caller stays ready.
    void yield();
    // A poll that found nothing to do: a yield that counts towards livelock detection.
    void poll_empty();
    // Something happened that the livelock detector should count as progress.
    void note_progress() {
        empty_polls_ = 0;
        ++progress_;
    }
    // How often progress was noted so far.
    uint64_t progress() const { return progress_; }
    void wake(TaskId task);
    // Wakes the task when the session clock reaches the tick (timers, timed waits).
    void wake_at(TaskId task, uint64_t tick);

    // The task's C run-time exit path.
    int at_exit(void (*handler)());
    [[noreturn]] void exit(int code);
    bool exiting() const;

    // ---- Called by the driver ----
    RunResult run_until_idle();
    // Runs until stop() is true (checked after every task turn) or the session is idle.
    RunResult run_until(const std::function<bool()>& stop);
    // Virtual clock: runs, advancing the clock through due deadlines, until `milliseconds` have
    // passed; returns the state at the end.
    RunResult run_for(uint32_t milliseconds);
    // Interactive driving: runs until stop() is true; `pump(timeout_ms)` is called whenever the
    // driver has the baton, to feed outside input in (it may wait up to the timeout).
    RunResult run_interactive(const std::function<bool()>& stop,
                              const std::function<void(uint32_t timeout_ms)>& pump);
    // Ends every remaining task without running its at-exit handlers.
    void stop_all();

    // True when no task is ready to run and no deadline is pending: without outside input,
    // nothing more can happen.
    bool quiescent() const;
    std::vector<TaskSnapshot> snapshot() const;
    const std::vector<TaskEnd>& ended() const { return ended_; }
    const TaskEnd* end_of(TaskId task) const;
    bool is_alive(TaskId task) const;
    std::string module_of(TaskId task) const;
    void set_livelock_limit(uint32_t empty_polls) { livelock_limit_ = empty_polls; }

  private:
    TaskRecord* self_or_abort(const char* call) const;
    TaskRecord* find(TaskId id) const;
    TaskRecord* next_ready_after(const TaskRecord* from) const;
    TaskRecord* successor(TaskRecord* self);
    void hand_baton(TaskRecord* from, TaskRecord* to);
    void give_driver_turn_if_due(TaskRecord* self);
    static void task_entry(void* task);
    Fiber& run_task(TaskRecord* task);
    void run_at_exit_handlers(TaskRecord* task);
    Fiber& finish(TaskRecord* task, bool killed);
    Fiber& fiber_of(TaskRecord* task);
    void require_driver() const;
    TaskRecord* next_for_driver();
    RunResult drive(const std::function<bool()>& stop);
    RunResult result(RunOutcome outcome) const;
    RunOutcome idle_outcome() const;
    void wake_due_deadlines();
    std::optional<uint64_t> next_deadline() const;
    void reap_ended_tasks();

    Session& session_;
    SessionClock& clock_;
    SchedulingMode mode_;
    std::vector<std::unique_ptr<TaskRecord>> tasks_;  // creation order = round-robin order
    std::vector<TaskObserver*> observers_;
    std::vector<TaskEnd> ended_;
    std::multimap<uint64_t, TaskId> deadlines_;
    TaskRecord* running_ = nullptr;  // null: the driver holds the baton
    TaskId last_ran_ = 0;
    Fiber driver_fiber_;  // the driver's own context while a task runs
    bool driver_wants_every_turn_ = false;
    bool stopping_ = false;
    bool livelock_ = false;
    uint32_t empty_polls_ = 0;
    uint64_t progress_ = 0;
    uint32_t livelock_limit_ = 200'000;
    uint64_t driver_turn_ended_ns_ = 0;
    uint32_t lonely_polls_ = 0;
};

// The task whose code is running on this thread, 0 for the driver.
TaskId current_task_id();

}  // namespace platform
