/*
 * Feeds key and mouse events straight into the SystemInput service and compares what
 * GetAsyncKeyState and GetKeyState report about them. The keyboard tests depend on when the queue
 * is run, because an injected event changes the async state at once and the other only after
 * run_expecting.
 */
#include "user/input/system_input.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class AsyncKeyStateTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }
    SystemInput& input() { return session().service<SystemInput>(); }

    // hwnd has no value until serving_task or the run after it has filled it in, so SetFocus must
    // come last.
    HWND focused_window() {
        HWND hwnd;
        serving_task("typist", hwnd, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
        run_expecting(RunOutcome::Idle);
        SetFocus(hwnd);
        return hwnd;
    }
};

// The high bit means down now, the low bit pressed since the previous call. The casts give the
// negative 16-bit values that the calls return.
constexpr int16_t down_and_pressed = static_cast<int16_t>(0x8001);
constexpr int16_t down = static_cast<int16_t>(0x8000);

TEST_F(AsyncKeyStateTest, TheAsyncStateRunsAheadOfTheQueueAndTheKeyStateCatchesUp) {
    focused_window();
    input().key('K', true);
    EXPECT_EQ(GetAsyncKeyState('K'), down_and_pressed) << "down as soon as it is pressed";
    EXPECT_EQ(GetKeyState('K') & 0x8000, 0) << "not yet retrieved";
    run_expecting(RunOutcome::Idle);
    EXPECT_NE(GetKeyState('K') & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState('K'), down) << "the press was reported by the first call";
    input().key('K', false);
    EXPECT_EQ(GetAsyncKeyState('K'), 0);
    EXPECT_NE(GetKeyState('K') & 0x8000, 0) << "the release is still queued";
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(GetKeyState('K') & 0x8000, 0);
}

TEST_F(AsyncKeyStateTest, APressBetweenTwoCallsIsReportedEvenWhenTheKeyIsUpAgain) {
    focused_window();
    input().key(VK_SPACE, true);
    input().key(VK_SPACE, false);
    // The key is up again, so only the low bit is left, and reading it clears it for the next
    // call.
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
}

TEST_F(AsyncKeyStateTest, MouseButtonsHaveAnAsyncStateToo) {
    focused_window();
    input().mouse(WM_RBUTTONDOWN, {10, 10});
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), down_and_pressed);
    input().mouse(WM_RBUTTONUP, {10, 10});
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

}  // namespace
}  // namespace platform::testing
