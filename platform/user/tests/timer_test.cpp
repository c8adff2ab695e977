/*
 * Checks timers on the session's virtual clock, so periods pass without real waiting. A task sets
 * a timer and reads its messages, and the test moves time on with run_for or by advancing the
 * clock. Window timers are seen through a handler on the class procedure, callback timers through
 * g_callbacks.
 */
#include "kernel/core/session_clock.h"
#include "user_test.h"

namespace platform::testing {
namespace {

std::vector<std::pair<UINT, DWORD>> g_callbacks;

// Runs from DispatchMessage; the id and time it logs let a test check both the order and the
// moment of each firing.
void timer_callback(HWND, UINT message, UINT id, DWORD time) {
    EXPECT_EQ(message, WM_TIMER);
    g_callbacks.emplace_back(id, time);
}

class TimerTest : public UserTest {
  protected:
    void SetUp() override {
        g_callbacks.clear();
        register_class("Test");
    }
};

TEST_F(TimerTest, AWindowTimerFiresEachPeriodOnVirtualTime) {
    HWND hwnd;
    std::vector<LONG> fired_at;
    on([&](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            EXPECT_EQ(wparam, 7);
            fired_at.push_back(GetMessageTime());
        }
        return std::nullopt;
    });
    task("ticker", [&] {
        hwnd = create("Test");
        EXPECT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7);
        return run_message_loop();
    });
    scheduler().run_for(350);
    // The fourth firing would be due at 400, beyond the 350 that were run.
    EXPECT_EQ(fired_at, (std::vector<LONG>{100, 200, 300}));
    EXPECT_TRUE(KillTimer(hwnd, 7));
    // The first call removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(hwnd, 7));
    scheduler().run_for(500);
    EXPECT_EQ(fired_at.size(), 3u);
}

TEST_F(TimerTest, ACallbackTimerWithoutAWindowRunsItsProcedureOnDispatch) {
    std::vector<UINT> ids;
    task("callbacks", [&] {
        // Without a window the id passed in is not used: the returned one identifies the timer,
        // and the two must differ.
        ids.push_back(SetTimer(HWND(), 0, 50, timer_callback));
        FARPROC instance_value =
            MakeProcInstance(reinterpret_cast<FARPROC>(timer_callback), instance());
        ids.push_back(SetTimer(HWND(), 0, 80, reinterpret_cast<TIMERPROC>(instance_value)));
        return run_message_loop();
    });
    scheduler().run_for(100);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    // Periods of 50 and 80 within 100 units give 50, 80 and then 100, the first timer's second
    // turn.
    EXPECT_EQ(g_callbacks,
              (std::vector<std::pair<UINT, DWORD>>{{ids[0], 50}, {ids[1], 80}, {ids[0], 100}}));
}

TEST_F(TimerTest, AReaderThatFallsBehindGetsOneTimerMessageNotABacklog) {
    int timers = 0;
    task("slow", [&] {
        HWND hwnd = create("Test");
        SetTimer(hwnd, 1, 10, nullptr);
        // Lets a hundred periods of 10 pass before the task reads a single message.
        Session::current().service<SessionClock>().advance(1000);
        MSG msg;
        // Empties the queue without yielding, so no other task runs between the reads.
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            timers += msg.message == WM_TIMER;
        }
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(timers, 1);
}

TEST_F(TimerTest, TimersLeftAtTaskEndAreKilledAndReported) {
    TaskId owner = task("forgetful", [] {
        SetTimer(HWND(), 0, 100, timer_callback);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    const TaskEnd* end = scheduler().end_of(owner);
    ASSERT_EQ(end->leaks.size(), 1u);
    EXPECT_EQ(end->leaks[0].kind, "timer");
    // Runs well past the period of 100 to show that the timer no longer fires.
    scheduler().run_for(500);
    EXPECT_TRUE(g_callbacks.empty());
}

TEST_F(TimerTest, ATimerForAWindowThatIsGoneCannotBeSet) {
    HWND hwnd = create("Test");
    DestroyWindow(hwnd);
    // A zero id means that no timer was set.
    EXPECT_EQ(SetTimer(hwnd, 1, 100, nullptr), 0);
}

}  // namespace
}  // namespace platform::testing
