/*
 * Tests the chain of WH_GETMESSAGE hooks: who is called, in which task and order, and what happens
 * when hooks are removed, left behind or refused. Three hook procedures record their calls in a
 * shared list and pass the message on, two in the old style and one through its handle. The tests
 * post messages to windows served by tasks, run the session until idle and compare the list. Calls
 * made while the tasks start up are cleared first.
 */
#include "user/hook/hook_chains.h"
#include "user/input/system_input.h"
#include "user/message_box/message_boxes.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// Comparable as a whole, so a test can check hook, task and message of a complete sequence in one
// step.
struct HookCall {
    char hook = 0;
    TaskId task = 0;
    UINT message = 0;
    bool operator==(const HookCall&) const = default;
};

// Hook procedures are plain functions and cannot capture a test's variables, so what they share
// with the tests is global.
std::vector<HookCall> g_calls;
HHOOK g_new_hook;
bool g_c_removes_itself = false;
std::function<void(const MSG&)> g_on_message;

// For a WH_GETMESSAGE hook lparam is a pointer to the message being retrieved.
UINT message_of(LPARAM lparam) {
    return reinterpret_cast<const MSG*>(lparam)->message;
}

LRESULT old_hook_a(int code, WPARAM wparam, LPARAM lparam) {
    g_calls.push_back({'A', current_task_id(), message_of(lparam)});
    // The call is recorded before the test's own action runs, so calls caused by that action come
    // later in the list.
    if (g_on_message) {
        g_on_message(*reinterpret_cast<const MSG*>(lparam));
    }
    return DefHookProc(code, wparam, lparam, nullptr);
}

LRESULT new_hook_b(int code, WPARAM wparam, LPARAM lparam) {
    g_calls.push_back({'B', current_task_id(), message_of(lparam)});
    // g_new_hook must hold this hook's handle before a message arrives. With a null handle
    // CallNextHookEx returns 0 and the older hooks are not reached.
    return CallNextHookEx(g_new_hook, code, wparam, lparam);
}

LRESULT old_hook_c(int code, WPARAM wparam, LPARAM lparam) {
    g_calls.push_back({'C', current_task_id(), message_of(lparam)});
    // The hook leaves the chain before it passes the message on, the harder order: the rest of the
    // chain must still be found from a hook that is no longer in it.
    if (g_c_removes_itself) {
        UnhookWindowsHook(WH_GETMESSAGE, old_hook_c);
    }
    return DefHookProc(code, wparam, lparam, nullptr);
}

class HookTest : public UserTest {
  protected:
    void SetUp() override {
        g_calls.clear();
        g_new_hook = HHOOK();
        g_c_removes_itself = false;
        g_on_message = nullptr;
        register_class("Test");
    }
    // The action may refer to local variables of the test that has just ended, so it must not
    // outlive it.
    void TearDown() override { g_on_message = nullptr; }

    HookChains& hooks() { return session().service<HookChains>(); }
};

TEST_F(HookTest, TheGetMessageHookRunsInTheRetrievingTaskForEveryRemoval) {
    SetWindowsHook(WH_GETMESSAGE, old_hook_a);
    HWND first;
    HWND second;
    TaskId one = serving_task("one", first);
    TaskId two = serving_task("two", second);
    run_expecting(RunOutcome::Idle);
    g_calls.clear();
    PostMessage(first, WM_USER, 0, 0);
    PostMessage(second, WM_USER + 1, 0, 0);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(g_calls, (std::vector<HookCall>{{'A', one, WM_USER}, {'A', two, WM_USER + 1}}));

    g_calls.clear();
    TaskId peeker = task("peeker", [] {
        PostMessage(HWND(), WM_USER + 2, 0, 0);
        MSG msg;
        // The first peek leaves the message queued and the second removes it. One recorded call
        // for the two peeks shows that removal is what calls the hook.
        PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE);
        PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(g_calls, (std::vector<HookCall>{{'A', peeker, WM_USER + 2}}))
        << "a peek that leaves the message queued does not call the hook";
}

TEST_F(HookTest, OldAndNewHooksShareOneChainNewestFirst) {
    // No old hook was there before, so the first installation returns null. The third returns a
    // value standing for the new-style hook beneath it.
    EXPECT_EQ(SetWindowsHook(WH_GETMESSAGE, old_hook_a), nullptr);
    g_new_hook = SetWindowsHookEx(WH_GETMESSAGE, new_hook_b, instance(), HTASK());
    ASSERT_TRUE(g_new_hook);
    HOOKPROC previous = SetWindowsHook(WH_GETMESSAGE, old_hook_c);
    ASSERT_NE(previous, nullptr) << "the new-style hook's procedure value";
    HWND hwnd;
    TaskId owner = serving_task("owner", hwnd);
    run_expecting(RunOutcome::Idle);
    g_calls.clear();

    // The first message goes through C, B and A, and C removes itself on the way. The second finds
    // just B and A.
    g_c_removes_itself = true;
    PostMessage(hwnd, WM_USER, 0, 0);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(g_calls, (std::vector<HookCall>{{'C', owner, WM_USER},
                                              {'B', owner, WM_USER},
                                              {'A', owner, WM_USER},
                                              {'B', owner, WM_USER + 1},
                                              {'A', owner, WM_USER + 1}}))
        << "a hook that removes itself still passes the message on";
    // The hook has already gone, so removing it again fails.
    EXPECT_FALSE(UnhookWindowsHook(WH_GETMESSAGE, old_hook_c));
}

TEST_F(HookTest, CallNextHookExWithARemovedOrNullHandleReturnsZero) {
    g_new_hook = SetWindowsHookEx(WH_GETMESSAGE, new_hook_b, instance(), HTASK());
    // A stays installed, so the empty list below shows that an invalid handle does not fall
    // through to the hooks still in the chain.
    SetWindowsHook(WH_GETMESSAGE, old_hook_a);
    ASSERT_TRUE(UnhookWindowsHookEx(g_new_hook));
    MSG msg;
    msg.message = WM_USER;
    EXPECT_EQ(CallNextHookEx(g_new_hook, HC_ACTION, 0, reinterpret_cast<LPARAM>(&msg)), 0);
    EXPECT_EQ(CallNextHookEx(HHOOK(), HC_ACTION, 0, reinterpret_cast<LPARAM>(&msg)), 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(UnhookWindowsHookEx(g_new_hook));
}

TEST_F(HookTest, AHookMayActivateAnotherTasksWindowFromInsideGetMessage) {
    HWND watched;
    HWND other;
    serving_task("watched", watched, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    serving_task("other", other, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    run_expecting(RunOutcome::Idle);
    SetActiveWindow(watched);
    run_expecting(RunOutcome::Idle);
    // Acting on WM_USER alone keeps the messages that the activation itself brings from starting
    // it again.
    g_on_message = [&](const MSG& msg) {
        if (msg.message == WM_USER) {
            SetActiveWindow(other);
        }
    };
    SetWindowsHook(WH_GETMESSAGE, old_hook_a);
    PostMessage(watched, WM_USER, 0, 0);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(GetActiveWindow(), other);
    ASSERT_FALSE(received(other, WM_ACTIVATE).empty());
    EXPECT_EQ(received(other, WM_ACTIVATE).back().wparam, WA_ACTIVE);
    // The switch takes place before GetMessage returns to the watched task, yet the message that
    // set it off must still be delivered, and just once.
    EXPECT_EQ(received(watched, WM_USER).size(), 1u);
}

TEST_F(HookTest, HooksLeftAtTaskEndAreRemovedAndReported) {
    // The task ends without removing its hook. The leak is read from the task's end record, and
    // the empty chain shows that the hook was taken out as well as reported.
    TaskId owner = task("forgetful", [] {
        SetWindowsHookEx(WH_GETMESSAGE, new_hook_b, HINSTANCE(), HTASK());
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    const TaskEnd* end = scheduler().end_of(owner);
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->leaks.size(), 1u);
    EXPECT_EQ(end->leaks[0].kind, "hook");
    EXPECT_FALSE(hooks().installed(WH_GETMESSAGE));
}

TEST_F(HookTest, InstallationFailsWhenToldTo) {
    // The refusal covers one installation: the first call gets a null handle and leaves its chain
    // empty, while the next one succeeds.
    hooks().fail_next_install();
    EXPECT_EQ(SetWindowsHookEx(WH_JOURNALPLAYBACK, new_hook_b, instance(), HTASK()), HHOOK());
    EXPECT_FALSE(hooks().installed(WH_JOURNALPLAYBACK));
    HHOOK hook = SetWindowsHookEx(WH_GETMESSAGE, new_hook_b, instance(), HTASK());
    EXPECT_TRUE(hook);
    UnhookWindowsHookEx(hook);
}

}  // namespace
}  // namespace platform::testing
