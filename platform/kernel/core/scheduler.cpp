/*
 * Runs tasks as fibers that pass one baton among themselves and the driver. A task gives it up in
 * wait, yield or poll_empty, by starting a child, or by ending; successor picks the next holder
 * and hand_baton switches stacks, returning only when the baton comes back. The driver gets it
 * when no task is ready, or when a stop, a livelock, a due turn or run_until calls for it, and
 * ended records are freed only on its side. Tasks are stopped by resuming them with kill_requested
 * set, which throws TaskUnwind up to run_task. As a baton holder, a null TaskRecord pointer means
 * the driver.
 */
#include "kernel/core/scheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "kernel/core/task_observer.h"

namespace platform {

// One task's whole state, owned through tasks_ by pointer, so raw pointers to it stay good when
// that vector grows. It outlives the task's end, because finish still runs on its fiber.
struct TaskRecord {
    TaskId id = 0;
    TaskId parent = 0;
    std::string module;
    std::function<int()> body;
    Scheduler* scheduler = nullptr;
    std::unique_ptr<Fiber> fiber;
    TaskState state = TaskState::Ready;
    // Left as it was when a wait ends, so it means something only while state is Waiting.
    WaitKind wait_kind = WaitKind::Event;
    std::string wait_reason;
    // A wake that came while the task could not be made ready. It is a flag, not a count: several
    // wakes let just one later wait return at once.
    bool woken = false;
    bool kill_requested = false;
    bool exiting = false;
    bool starting_child = false;  // waits in start_and_run_until_blocked; only the child resumes it
    int exit_code = 0;
    std::vector<void (*)()> at_exit;
    TaskRecord* starter = nullptr;  // waits in start_and_run_until_blocked for our first wait
};

namespace {

// Thrown to unwind a task's stack to its trampoline: after exit, or when the session stops it.
// Package code uses no exceptions, so nothing between the throw and the trampoline catches it.
struct TaskUnwind {};
// A second exit while the at-exit handlers run: abandons the handler that called it.
struct NestedExit {};

// Null on the driver. A resumed context sets it for itself after the switch in hand_baton; a new
// task sets it in run_task.
thread_local TaskRecord* t_current = nullptr;

constexpr size_t max_at_exit_handlers = 32;
constexpr uint64_t driver_turn_interval_ns = 5'000'000;
constexpr uint32_t lonely_polls_before_nap = 100;

uint64_t steady_ns() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

[[noreturn]] void fatal(const char* what) {
    std::fprintf(stderr, "platform: %s\n", what);
    std::abort();
}

const char* state_name(TaskState state) {
    switch (state) {
        case TaskState::Ready:
            return "ready";
        case TaskState::Running:
            return "running";
        case TaskState::Waiting:
            return "waiting";
        case TaskState::Exited:
            return "exited";
    }
    return "?";
}

}  // namespace

TaskId current_task_id() {
    return t_current ? t_current->id : 0;
}

std::string RunResult::describe() const {
    // Indexed by the enumerator's value, so the order must follow RunOutcome: Deadlock is 2 and
    // gives "DEADLOCK".
    static constexpr const char* outcomes[] = {"idle", "all tasks exited", "DEADLOCK", "LIVELOCK",
                                               "stopped"};
    std::string text = std::string("session ") + outcomes[static_cast<int>(outcome)] + "\n";
    for (const TaskSnapshot& task : tasks) {
        char line[160];
        std::snprintf(line, sizeof line, "  task %u %s: %s%s%s%s\n", task.id, task.module.c_str(),
                      state_name(task.state), task.waiting_for.empty() ? "" : " in ",
                      task.waiting_for.c_str(),
                      task.state == TaskState::Waiting && task.wait_kind == WaitKind::Reply
                          ? " (for a reply)"
                          : "");
        text += line;
    }
    return text;
}

Scheduler::Scheduler(Session& session)
    : session_(session),
      clock_(session.service<SessionClock>()),
      mode_(session.config().scheduling) {}

Scheduler::~Scheduler() {
    stop_all();
    reap_ended_tasks();
}

void Scheduler::add_observer(TaskObserver* observer) {
    observers_.push_back(observer);
}

void Scheduler::remove_observer(TaskObserver* observer) {
    std::erase(observers_, observer);
}

TaskRecord* Scheduler::find(TaskId id) const {
    return session_.handles().find_as<TaskRecord>(id, HandleType::Task);
}

bool Scheduler::is_alive(TaskId task) const {
    const TaskRecord* record = find(task);
    return record && record->state != TaskState::Exited;
}

std::string Scheduler::module_of(TaskId task) const {
    const TaskRecord* record = find(task);
    return record ? record->module : std::string();
}

TaskRecord* Scheduler::self_or_abort(const char* call) const {
    if (!t_current) {
        std::fprintf(stderr, "platform: %s called outside any task\n", call);
        std::abort();
    }
    return t_current;
}

TaskId Scheduler::current() const {
    return current_task_id();
}

TaskId Scheduler::start(TaskStart start) {
    auto record = std::make_unique<TaskRecord>();
    TaskRecord* task = record.get();
    task->id = session_.handles().allocate(HandleType::Task, task);
    // Without an id the record is freed on return, before any observer hears of it.
    if (task->id == 0) {
        return 0;
    }
    task->parent = current_task_id();
    task->module = std::move(start.module);
    task->body = std::move(start.body);
    tasks_.push_back(std::move(record));
    // Iterates over a copy, so an observer may add or remove observers from inside the callback.
    for (TaskObserver* observer : std::vector(observers_)) {
        observer->task_started(task->id, task->parent);
    }
    note_progress();
    task->scheduler = this;
    task->fiber = std::make_unique<Fiber>(&Scheduler::task_entry, task);
    return task->id;
}

TaskId Scheduler::start_and_run_until_blocked(TaskStart start) {
    TaskRecord* self = self_or_abort("start_and_run_until_blocked");
    TaskId child_id = this->start(std::move(start));
    TaskRecord* child = find(child_id);
    if (!child) {
        return 0;
    }
    child->starter = self;
    self->state = TaskState::Waiting;
    self->wait_kind = WaitKind::Event;
    self->wait_reason = "starting " + child->module;
    // A wake for this task must not make it Ready while the child runs, or it could be picked
    // before the child hands back. wake sees this flag and sets woken instead.
    self->starting_child = true;
    hand_baton(self, child);
    self->starting_child = false;
    self->wait_reason.clear();
    return child_id;
}

// The search starts behind `from` and reaches `from` itself last: with three tasks and `from` at
// index 1 the order is 2, 0, 1. If `from` is null or not in the list, it starts at index 0.
TaskRecord* Scheduler::next_ready_after(const TaskRecord* from) const {
    size_t count = tasks_.size();
    size_t begin = 0;
    for (size_t i = 0; i < count && from; ++i) {
        if (tasks_[i].get() == from) {
            begin = i + 1;
            break;
        }
    }
    for (size_t step = 0; step < count; ++step) {
        TaskRecord* candidate = tasks_[(begin + step) % count].get();
        if (candidate->state == TaskState::Ready) {
            return candidate;
        }
    }
    return nullptr;
}

// Whom the baton goes to when `self` stops running: the task that started it and waits for its
// first wait, else the next ready task, else the driver (null).
TaskRecord* Scheduler::successor(TaskRecord* self) {
    // Tested before the stop and livelock checks, so the starter resumes at the child's first
    // pause even under run_until. The exchange makes this happen only once.
    if (self->starter) {
        TaskRecord* starter = std::exchange(self->starter, nullptr);
        starter->state = TaskState::Ready;
        return starter;
    }
    if (stopping_ || driver_wants_every_turn_ || livelock_) {
        return nullptr;
    }
    wake_due_deadlines();
    return next_ready_after(self);
}

Fiber& Scheduler::fiber_of(TaskRecord* task) {
    return task ? *task->fiber : driver_fiber_;
}

// Returns when `from` gets the baton again, which may be much later. The caller sets the state of
// `from` beforehand; only the receiver is marked Running here.
void Scheduler::hand_baton(TaskRecord* from, TaskRecord* to) {
    if (from == to) {
        if (to) {
            to->state = TaskState::Running;
        }
        return;
    }
    running_ = to;
    if (to) {
        to->state = TaskState::Running;
        last_ran_ = to->id;
    }
    if (!from) {
        // The tasks' share of time between driver turns counts from the end of the driver's turn,
        // so a slow turn (a frame captured, input pumped) does not eat into it.
        driver_turn_ended_ns_ = steady_ns();
    }
    Fiber::switch_to(fiber_of(from), fiber_of(to));
    t_current = from;
    // A paused task resumes here, so this is where a kill takes hold. The throw destroys the
    // objects on the task's stack but runs no at-exit handlers.
    if (from && from->kill_requested) {
        throw TaskUnwind{};
    }
}

void Scheduler::wait(std::string_view reason, WaitKind kind) {
    TaskRecord* self = self_or_abort("a waiting call");
    // If a wake arrives after the caller checked its condition but before this call, the flag is
    // set and the wait returns without pausing. The flag may also stem from an older event, so
    // callers must check their condition again.
    if (self->woken) {
        self->woken = false;
        return;
    }
    self->state = TaskState::Waiting;
    self->wait_kind = kind;
    self->wait_reason = std::string(reason);
    hand_baton(self, successor(self));
    self->wait_reason.clear();
}

void Scheduler::yield() {
    TaskRecord* self = t_current;
    if (!self) {
        return;
    }
    // Must be set before successor searches: the search can then end at this task, which simply
    // carries on when no other is ready.
    self->state = TaskState::Ready;
    TaskRecord* next = successor(self);
    hand_baton(self, next);
    give_driver_turn_if_due(self);
}

void Scheduler::poll_empty() {
    TaskRecord* self = t_current;
    if (!self) {
        return;
    }
    // With a limit of 200,000, the 200,001st empty poll without progress in between sets the flag.
    // successor then stops choosing ready tasks, and drive reports the livelock.
    if (mode_ == SchedulingMode::Deterministic && ++empty_polls_ > livelock_limit_) {
        livelock_ = true;
    }
    self->state = TaskState::Ready;
    TaskRecord* next = successor(self);
    // Counts only polls where no other task was ready. The 101st since the driver's last turn
    // gives the driver the baton, and run_interactive then pumps with a timeout of 1 ms.
    if (next == self && mode_ == SchedulingMode::Interactive &&
        ++lonely_polls_ > lonely_polls_before_nap) {
        next = nullptr;  // nobody else has work: let the driver wait for input a moment
    }
    hand_baton(self, next);
    give_driver_turn_if_due(self);
}

// In interactive use the driver pumps outside input; a task that keeps the processor (polling,
// drawing) still lets it in every few milliseconds.
void Scheduler::give_driver_turn_if_due(TaskRecord* self) {
    if (mode_ == SchedulingMode::Interactive &&
        steady_ns() - driver_turn_ended_ns_ > driver_turn_interval_ns) {
        self->state = TaskState::Ready;
        hand_baton(self, nullptr);
    }
}

void Scheduler::wake(TaskId task) {
    TaskRecord* record = find(task);
    if (!record || record->state == TaskState::Exited) {
        return;
    }
    // Noted even if the task is not waiting, so each wake of a live task restarts the count of
    // empty polls.
    note_progress();
    if (record->state == TaskState::Waiting && !record->starting_child) {
        record->state = TaskState::Ready;
    } else {
        record->woken = true;
    }
}

// A task may have several deadlines, and an earlier wake cancels none of them, so a leftover one
// can end a later, unrelated wait.
void Scheduler::wake_at(TaskId task, uint64_t tick) {
    deadlines_.emplace(tick, task);
}

void Scheduler::wake_due_deadlines() {
    if (deadlines_.empty()) {
        return;
    }
    // Read once, so the loop handles the deadlines due at this moment. Those with equal ticks fire
    // in the order they were added.
    uint64_t now = clock_.now_exact();
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
        TaskId task = deadlines_.begin()->second;
        deadlines_.erase(deadlines_.begin());
        wake(task);
    }
}

std::optional<uint64_t> Scheduler::next_deadline() const {
    if (deadlines_.empty()) {
        return std::nullopt;
    }
    return deadlines_.begin()->first;
}

int Scheduler::at_exit(void (*handler)()) {
    TaskRecord* self = self_or_abort("at_exit");
    // Refuses a null handler, and a 33rd while 32 are pending.
    if (!handler || self->at_exit.size() >= max_at_exit_handlers) {
        return -1;
    }
    self->at_exit.push_back(handler);
    return 0;
}

bool Scheduler::exiting() const {
    return t_current && t_current->exiting;
}

// The handlers run on top of the caller's frames, so objects there still exist; only the throw
// afterwards unwinds them.
void Scheduler::exit(int code) {
    TaskRecord* self = self_or_abort("exit");
    if (self->exiting) {
        throw NestedExit{};
    }
    self->exiting = true;
    self->exit_code = code;
    run_at_exit_handlers(self);
    throw TaskUnwind{};
}

// Last in, first out; each handler runs once. A handler that calls exit again is abandoned at
// that point and the remaining handlers still run; the first exit code stands.
void Scheduler::run_at_exit_handlers(TaskRecord* task) {
    while (!task->at_exit.empty()) {
        void (*handler)() = task->at_exit.back();
        // Removed before the call, so an exit inside the handler cannot run it twice. A handler
        // registered by another handler runs next.
        task->at_exit.pop_back();
        try {
            handler();
        } catch (const NestedExit&) {
        }
    }
}

void Scheduler::task_entry(void* argument) {
    auto* task = static_cast<TaskRecord*>(argument);
    Fiber& next = task->scheduler->run_task(task);
    // Nothing of the task's own is left on this stack: the fiber can be dropped once it is away.
    Fiber::leave(*task->fiber, next);
}

// Runs the task's body to its end and returns the context that runs next.
Fiber& Scheduler::run_task(TaskRecord* task) {
    t_current = task;
    // stop_all can reach a task that never had a turn; its body is then skipped.
    bool killed = task->kill_requested;
    if (!killed) {
        try {
            int code = task->body();
            // Set before the handlers, as in exit, so that a handler calling exit gets NestedExit
            // and the body's code stands.
            task->exiting = true;
            task->exit_code = code;
            run_at_exit_handlers(task);
        } catch (const TaskUnwind&) {
            // An ordinary exit unwinds to here too; the flag tells it from a kill.
            killed = task->kill_requested;
        } catch (const NestedExit&) {
            fatal("exit called twice outside the at-exit handlers");
        }
    }
    return finish(task, killed);
}

// Runs on the ending task's own stack. Observers are called while the id is not yet released and
// t_current still names the task; after that, the Exited state makes wake ignore it. The next
// fiber is returned rather than switched to, so that the locals here and in run_task are destroyed
// before the stack is left.
Fiber& Scheduler::finish(TaskRecord* task, bool killed) {
    TaskEnd end;
    end.task = task->id;
    end.module = task->module;
    end.exit_code = task->exit_code;
    end.killed = killed;
    for (TaskObserver* observer : std::vector(observers_)) {
        observer->task_ended(task->id, end.leaks);
    }
    ended_.push_back(std::move(end));
    task->state = TaskState::Exited;
    task->body = nullptr;
    // A deadline left behind would keep quiescent() false and make run_for stop at a tick with
    // nobody to wake.
    std::erase_if(deadlines_, [&](const auto& entry) { return entry.second == task->id; });
    session_.handles().release(task->id);
    note_progress();

    TaskRecord* next = successor(task);
    t_current = nullptr;
    running_ = next;
    if (next) {
        next->state = TaskState::Running;
        last_ran_ = next->id;
    }
    return fiber_of(next);
}

// Only the driver drops ended tasks: a task's fiber may still be the running context while it
// finishes.
void Scheduler::reap_ended_tasks() {
    std::erase_if(tasks_, [](const std::unique_ptr<TaskRecord>& task) {
        return task->state == TaskState::Exited;
    });
}

const TaskEnd* Scheduler::end_of(TaskId task) const {
    // Newest first, so if an id has ended more than once the latest end is found.
    for (auto it = ended_.rbegin(); it != ended_.rend(); ++it) {
        if (it->task == task) {
            return &*it;
        }
    }
    return nullptr;
}

std::vector<TaskSnapshot> Scheduler::snapshot() const {
    std::vector<TaskSnapshot> result;
    for (const auto& task : tasks_) {
        if (task->state == TaskState::Exited) {
            continue;
        }
        result.push_back({task->id, task->module, task->state, task->wait_kind, task->wait_reason});
    }
    return result;
}

bool Scheduler::quiescent() const {
    return deadlines_.empty() && std::none_of(tasks_.begin(), tasks_.end(), [](const auto& task) {
               return task->state == TaskState::Ready;
           });
}

RunResult Scheduler::result(RunOutcome outcome) const {
    return {outcome, snapshot()};
}

// Meant for when no task is ready. A single live task waiting for a reply is enough for Deadlock,
// whatever the others wait for.
RunOutcome Scheduler::idle_outcome() const {
    bool any_alive = false;
    for (const auto& task : tasks_) {
        if (task->state == TaskState::Exited) {
            continue;
        }
        any_alive = true;
        if (task->state == TaskState::Waiting && task->wait_kind == WaitKind::Reply) {
            return RunOutcome::Deadlock;
        }
    }
    return any_alive ? RunOutcome::Idle : RunOutcome::AllExited;
}

// Driving from inside a task would make hand_baton save that task's context as the driver's.
void Scheduler::require_driver() const {
    if (t_current) {
        fatal("the session can only be driven from outside its tasks");
    }
}

// Each time the driver has the baton: drop the ended tasks, wake the tasks whose
// deadline has come, and pick the next ready task (null when none is).
TaskRecord* Scheduler::next_for_driver() {
    reap_ended_tasks();
    wake_due_deadlines();
    // Continues the rotation after the last task that ran; if find no longer knows it, the search
    // starts at the oldest task.
    return next_ready_after(find(last_ran_));
}

RunResult Scheduler::drive(const std::function<bool()>& stop) {
    require_driver();
    for (;;) {
        if (livelock_) {
            // Cleared when reported, so the session can be driven again with a fresh count.
            livelock_ = false;
            empty_polls_ = 0;
            return result(RunOutcome::Livelock);
        }
        if (stop && stop()) {
            return result(RunOutcome::Stopped);
        }
        TaskRecord* next = next_for_driver();
        if (!next) {
            return result(idle_outcome());
        }
        hand_baton(nullptr, next);
    }
}

RunResult Scheduler::run_until_idle() {
    return drive(nullptr);
}

RunResult Scheduler::run_until(const std::function<bool()>& stop) {
    // While this is set successor returns null, except to resume a starter, so drive can test stop
    // between turns.
    driver_wants_every_turn_ = true;
    RunResult outcome = drive(stop);
    driver_wants_every_turn_ = false;
    return outcome;
}

// Starting at tick 1000 with 100 ms, the target is 1100. A deadline at 1030 advances the clock by
// 30 and the tasks run again; if the next is at 1200, the clock moves the last 70 and the call
// returns. A deadline exactly at the target still runs. Deadlock and livelock return without
// advancing further.
RunResult Scheduler::run_for(uint32_t milliseconds) {
    uint64_t target = clock_.now_exact() + milliseconds;
    for (;;) {
        RunResult outcome = drive(nullptr);
        if (outcome.outcome == RunOutcome::Deadlock || outcome.outcome == RunOutcome::Livelock) {
            return outcome;
        }
        std::optional<uint64_t> due = next_deadline();
        uint64_t now = clock_.now_exact();
        if (!due || *due > target) {
            clock_.advance(static_cast<uint32_t>(target > now ? target - now : 0));
            return outcome;
        }
        clock_.advance(static_cast<uint32_t>(*due > now ? *due - now : 0));
    }
}

RunResult Scheduler::run_interactive(const std::function<bool()>& stop,
                                     const std::function<void(uint32_t timeout_ms)>& pump) {
    require_driver();
    constexpr uint64_t idle_wait_ms = 50;
    for (;;) {
        if (stop && stop()) {
            return result(RunOutcome::Stopped);
        }
        TaskRecord* next = next_for_driver();
        if (!next) {
            if (idle_outcome() == RunOutcome::AllExited) {
                return result(RunOutcome::AllExited);
            }
            // A deadline 20 ms away gives a wait of 20, one 400 ms away is capped at 50, and one
            // already past gives 0.
            uint64_t wait_ms = idle_wait_ms;
            if (std::optional<uint64_t> due = next_deadline()) {
                uint64_t now = clock_.now_exact();
                wait_ms = std::min(wait_ms, *due > now ? *due - now : 0);
            }
            pump(static_cast<uint32_t>(wait_ms));
            continue;
        }
        hand_baton(nullptr, next);
        // Read before the reset below, which starts a new count for each driver turn.
        bool napping = lonely_polls_ > lonely_polls_before_nap;
        lonely_polls_ = 0;
        pump(napping ? 1 : 0);
    }
}

void Scheduler::stop_all() {
    if (t_current) {
        fatal("the session can only be stopped from outside its tasks");
    }
    stopping_ = true;
    // The size is read on every pass because tasks_ may grow while a task ends. stopping_ makes
    // successor return the baton to this loop after each one.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        TaskRecord* task = tasks_[i].get();
        if (task->state == TaskState::Exited) {
            continue;
        }
        task->kill_requested = true;
        task->starter = nullptr;
        hand_baton(nullptr, task);
    }
    stopping_ = false;
}

}  // namespace platform
