/*
 * Runs small tasks under the session's scheduler and checks the order they ran in, how the run
 * ended and what each task left behind. A test starts its tasks from the driver, outside any task,
 * then lets them run until the expected outcome; tasks give up control by yielding, waiting or
 * polling. Most tests have the tasks append to the shared `trace`, whose order is then the
 * evidence. A task body runs only once the driver starts a run, so what it uses must still exist
 * by then.
 */
#include <string>
#include <vector>

#include "kernel/core/session_clock.h"
#include "testing/session_fixture.h"
#include "win16/runtime.h"
#include "win16/task.h"

namespace platform {
namespace {

class SchedulerTest : public testing::SessionTest {
  protected:
    // Holds one entry per noted step, in the order the steps really ran. Since the tasks switch at
    // known points, tests can compare the whole sequence exactly.
    std::vector<std::string> trace;
};

TEST_F(SchedulerTest, ReadyTasksTakeTurnsRoundRobinAtEveryYield) {
    for (std::string name : {"a", "b", "c"}) {
        // `name` is captured by copy, because the loop variable is gone by the time the task first
        // runs.
        scheduler().start({name, [this, name] {
                               for (int round = 0; round < 2; ++round) {
                                   trace.push_back(name + std::to_string(round));
                                   Yield();
                               }
                               return 0;
                           }});
    }
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "c0", "a1", "b1", "c1"}));
}

// The run ends as Idle when the remaining task waits and nothing is due to wake it. The driver can
// then wake it and start a second run, in which the task continues after its wait with its stack
// intact.
TEST_F(SchedulerTest, WaitingTaskRunsAgainOnlyAfterWake) {
    TaskId sleeper = scheduler().start({"sleeper", [this] {
                                            trace.push_back("before");
                                            Session::current().scheduler().wait("test event");
                                            trace.push_back("after");
                                            return 0;
                                        }});
    RunResult idle = run_expecting(RunOutcome::Idle);
    ASSERT_EQ(idle.tasks.size(), 1u);
    EXPECT_EQ(idle.tasks[0].state, TaskState::Waiting);
    EXPECT_EQ(idle.tasks[0].waiting_for, "test event");
    EXPECT_EQ(trace, std::vector<std::string>{"before"});

    scheduler().wake(sleeper);
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
}

TEST_F(SchedulerTest, WakeBeforeWaitIsNotLost) {
    scheduler().start({"self-waker", [this] {
                           Scheduler& s = Session::current().scheduler();
                           // The task is running, not waiting, when it is woken. The wake must be
                           // remembered so that the following wait returns at once; if it were
                           // dropped, the run would end as Idle and not AllExited.
                           s.wake(s.current());
                           s.wait("already woken");
                           trace.push_back("went on");
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(trace, std::vector<std::string>{"went on"});
}

TEST_F(SchedulerTest, ExitCodeIsTheEntryResultOrTheExitArgument) {
    TaskId returns = scheduler().start({"returns", [] { return 7; }});
    // The explicit `int` is needed because the body has no return statement, so the lambda would
    // otherwise be deduced to return void.
    TaskId exits = scheduler().start({"exits", []() -> int { rt_exit(3); }});
    run_expecting(RunOutcome::AllExited);
    ASSERT_NE(scheduler().end_of(returns), nullptr);
    EXPECT_EQ(scheduler().end_of(returns)->exit_code, 7);
    EXPECT_EQ(scheduler().end_of(exits)->exit_code, 3);
    EXPECT_FALSE(scheduler().end_of(exits)->killed);
}

// Exit handlers here are lambdas without captures, so they cannot reach the fixture's `trace`
// directly. Each test whose handlers write to it sets this pointer first.
std::vector<std::string>* g_handler_trace = nullptr;

TEST_F(SchedulerTest, AtExitHandlersRunLastInFirstOutAndMayStillWait) {
    g_handler_trace = &trace;
    TaskId partner = 0;
    partner = scheduler().start({"partner", [this] {
                                     Session::current().scheduler().wait("a request");
                                     trace.push_back("partner served");
                                     return 0;
                                 }});
    // Static, so that the handler can read the partner's id without capturing it.
    static TaskId s_partner;
    s_partner = partner;
    scheduler().start({"exiting", []() -> int {
                           rt_atexit([] { g_handler_trace->push_back("first registered"); });
                           rt_atexit([] {
                               g_handler_trace->push_back("second registered");
                               Scheduler& s = Session::current().scheduler();
                               // The partner started first and is already waiting for its request.
                               // Waking it and yielding lets it finish in the middle of this
                               // handler, so "partner served" lands between the two handlers'
                               // entries.
                               s.wake(s_partner);
                               s.yield();
                           });
                           rt_exit(0);
                       }});
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(trace, (std::vector<std::string>{"second registered", "partner served",
                                               "first registered"}));
}

// Returning 4 from the entry starts the handlers, the last registered first. The rt_exit(9) inside
// that handler leaves it at once and goes on to the next one, "outer", without running the same
// handler again. The exit code stays 4, since the exit had already begun.
TEST_F(SchedulerTest, ExitInsideAHandlerAbandonsItAndKeepsTheFirstCode) {
    g_handler_trace = &trace;
    TaskId task = scheduler().start({"nested", []() -> int {
                                         rt_atexit([] { g_handler_trace->push_back("outer"); });
                                         rt_atexit([] {
                                             g_handler_trace->push_back("inner start");
                                             EXPECT_TRUE(rt_exiting());
                                             rt_exit(9);
                                         });
                                         return 4;
                                     }});
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start", "outer"}));
    EXPECT_EQ(scheduler().end_of(task)->exit_code, 4);
}

TEST_F(SchedulerTest, AtExitRefusesNullAndAFullTable) {
    scheduler().start({"registrar", [] {
                           EXPECT_EQ(rt_atexit(nullptr), -1);
                           int accepted = 0;
                           // The bound of 100 keeps the loop finite if the table never reports
                           // that it is full. The refused null before it must not use up a slot,
                           // or fewer than 32 would be accepted.
                           while (rt_atexit([] {}) == 0 && accepted < 100) {
                               ++accepted;
                           }
                           EXPECT_EQ(accepted, 32);
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
}

// "other" is started before the child, yet the child runs first and the parent resumes as soon as
// the child waits. "other" gets its turn only after the parent has gone on. The child is never
// woken, so it is the one task left when the run goes idle.
TEST_F(SchedulerTest, StartingAChildRunsItUntilItFirstWaits) {
    scheduler().start({"parent", [this] {
                           Scheduler& s = Session::current().scheduler();
                           s.start({"other", [this] {
                                        trace.push_back("other");
                                        return 0;
                                    }});
                           s.start_and_run_until_blocked({"child", [this] {
                                                              trace.push_back("child start-up");
                                                              Session::current().scheduler().wait(
                                                                  "its message loop");
                                                              trace.push_back("child woke");
                                                              return 0;
                                                          }});
                           trace.push_back("parent back");
                           return 0;
                       }});
    RunResult idle = run_expecting(RunOutcome::Idle);
    EXPECT_EQ(trace, (std::vector<std::string>{"child start-up", "parent back", "other"}));
    EXPECT_EQ(idle.tasks.size(), 1u);
}

// The wait kind makes the difference: the same state with a plain wait ends as Idle. A task
// waiting for a reply that no runnable task can send is reported as a deadlock, and the
// description names the task and what it waits for.
TEST_F(SchedulerTest, AllWaitingWithAReplyOutstandingIsADeadlock) {
    scheduler().start({"sender", [] {
                           Session::current().scheduler().wait("SendMessage to a dead task",
                                                               WaitKind::Reply);
                           return 0;
                       }});
    RunResult result = run_expecting(RunOutcome::Deadlock);
    EXPECT_NE(result.describe().find("sender: waiting in SendMessage to a dead task (for a reply)"),
              std::string::npos)
        << result.describe();
}

// A poller never waits, so the run could not end as Idle. The scheduler counts empty polls instead
// and gives up at the limit, set low here to keep the test short.
TEST_F(SchedulerTest, PollingThatNeverProgressesIsALivelock) {
    scheduler().set_livelock_limit(1000);
    scheduler().start({"poller", [] {
                           for (;;) {
                               Session::current().scheduler().poll_empty();
                           }
                           // Never reached, but it gives the lambda its `int` return type.
                           return 0;
                       }});
    RunResult result = run_expecting(RunOutcome::Livelock);
    ASSERT_EQ(result.tasks.size(), 1u);
    EXPECT_EQ(result.tasks[0].module, "poller");
}

TEST_F(SchedulerTest, ProgressResetsTheLivelockCount) {
    scheduler().set_livelock_limit(50);
    scheduler().start({"busy but productive", [] {
                           Scheduler& s = Session::current().scheduler();
                           // 500 polls are ten times the limit, but progress is noted at i = 0,
                           // 10, 20 and so on. The count therefore restarts after at most 10 polls
                           // and never gets near 50.
                           for (int i = 0; i < 500; ++i) {
                               s.poll_empty();
                               if (i % 10 == 0) {
                                   s.note_progress();
                               }
                           }
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
}

TEST_F(SchedulerTest, RunUntilStopsWhenTheConditionHolds) {
    int turns = 0;
    scheduler().start({"counter", [&turns] {
                           for (;;) {
                               ++turns;
                               Yield();
                           }
                           return 0;
                       }});
    RunResult result = scheduler().run_until([&turns] { return turns >= 5; });
    EXPECT_EQ(result.outcome, RunOutcome::Stopped);
    // Exactly 5 shows that the condition is checked between turns; a later check would let the
    // counter run on.
    EXPECT_EQ(turns, 5);
}

// The task with the later deadline starts first, so start order cannot explain the result. The
// first run covers ticks 0 to 200 and wakes "early" at 100, not at the end of the span, so the
// clock must stop at each deadline on its way. The second run reaches 400 and passes 300, where
// "late" wakes.
TEST_F(SchedulerTest, RunForWakesDeadlinesInOrderOnTheVirtualClock) {
    for (auto [name, due] : {std::pair<std::string, uint64_t>{"late", 300}, {"early", 100}}) {
        scheduler().start({name, [this, name, due] {
                               Scheduler& s = Session::current().scheduler();
                               s.wake_at(s.current(), due);
                               s.wait("a deadline");
                               trace.push_back(
                                   name + "@" +
                                   std::to_string(session().service<SessionClock>().ticks()));
                               return 0;
                           }});
    }
    scheduler().run_for(200);
    EXPECT_EQ(trace, std::vector<std::string>{"early@100"});
    scheduler().run_for(200);
    EXPECT_EQ(trace, (std::vector<std::string>{"early@100", "late@300"}));
    EXPECT_EQ(session().service<SessionClock>().ticks(), 400u);
}

TEST_F(SchedulerTest, StoppingTheSessionEndsWaitingTasksWithoutTheirHandlers) {
    g_handler_trace = &trace;
    TaskId task = scheduler().start({"forever", [] {
                                         rt_atexit([] { g_handler_trace->push_back("handler"); });
                                         Session::current().scheduler().wait("nothing");
                                         return 0;
                                     }});
    // The task has to run up to its wait first, so that its handler is registered before the
    // session stops.
    run_expecting(RunOutcome::Idle);
    scheduler().stop_all();
    ASSERT_NE(scheduler().end_of(task), nullptr);
    EXPECT_TRUE(scheduler().end_of(task)->killed);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SchedulerTest, StoppingTheSessionUnwindsTheStacksOfItsTasks) {
    struct Guard {
        std::vector<std::string>* trace;
        const char* name;
        // Runs when the task's stack is unwound. The body never returns from its wait normally, so
        // an entry in the trace proves that stopping destroys the locals of a suspended task, here
        // in the order the tasks were started.
        ~Guard() { trace->push_back(name); }
    };
    auto body = [this](const char* name) {
        return [this, name] {
            Guard guard{&trace, name};
            Session::current().scheduler().wait("nothing");
            return 0;
        };
    };
    scheduler().start({"first", body("first")});
    scheduler().start({"second", body("second")});
    run_expecting(RunOutcome::Idle);
    scheduler().stop_all();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
}

// Programs keep big buffers on the stack; a task gets as much stack as a thread would.
TEST_F(SchedulerTest, ATaskHasRoomForMegabytesOfStack) {
    size_t sum = 0;
    scheduler().start({"deep", [&sum] {
                           // 6 MiB, touched once every 4096 bytes so that the whole range is
                           // really used; `volatile` keeps the compiler from dropping the
                           // accesses. The yield between writing and reading checks that the
                           // contents survive a switch away from the task. The sum is 6291456 /
                           // 4096 = 1536.
                           volatile char buffer[6u << 20];
                           for (size_t i = 0; i < sizeof buffer; i += 4096) {
                               buffer[i] = 1;
                           }
                           Session::current().scheduler().yield();
                           for (size_t i = 0; i < sizeof buffer; i += 4096) {
                               sum += static_cast<size_t>(buffer[i]);
                           }
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(sum, (6u << 20) / 4096);
}

TEST_F(SchedulerTest, CurrentTaskIsZeroOnTheDriverAndTheTaskHandleInside) {
    // The driver is not a task, so it gets a null handle.
    EXPECT_EQ(GetCurrentTask(), HTASK());
    HTASK seen;
    TaskId id = scheduler().start({"me", [&seen] {
                                       seen = GetCurrentTask();
                                       return 0;
                                   }});
    run_expecting(RunOutcome::AllExited);
    // Inside a task the Win16 handle has the same numeric value as the scheduler's TaskId.
    EXPECT_EQ(seen.value(), id);
}

}  // namespace
}  // namespace platform
