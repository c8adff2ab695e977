/*
 * Feeds key and mouse events into the session's SystemInput and checks which window, task and
 * message they turn into. The target windows belong to serving tasks, so a test first runs the
 * scheduler to idle to get its window, then injects events, runs to idle again so the tasks can
 * handle them, and reads the recorded messages. Focus, capture and the enabled state are set
 * between runs, because they decide where input goes.
 */
#include "user/input/system_input.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class InputTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }

    SystemInput& input() { return session().service<SystemInput>(); }

    void press(int key) {
        input().key(key, true);
        input().key(key, false);
    }

    // Filters by numeric message ranges and keeps arrival order. The key range also spans WM_CHAR,
    // so a task that translated its messages would add characters here. The mouse ranges stop at
    // the right button's release.
    static std::vector<UINT> input_messages(HWND hwnd) {
        std::vector<UINT> seen;
        for (const Received& entry : received()) {
            bool key = entry.message >= WM_KEYDOWN && entry.message <= WM_SYSKEYUP;
            bool mouse = (entry.message >= WM_MOUSEMOVE && entry.message <= WM_RBUTTONUP) ||
                         (entry.message >= WM_NCMOUSEMOVE && entry.message <= WM_NCRBUTTONUP);
            if (entry.hwnd == hwnd && (key || mouse)) {
                seen.push_back(entry.message);
            }
        }
        return seen;
    }
};

TEST_F(InputTest, KeysGoToTheFocusWindowsTaskAndUpdateTheKeyState) {
    HWND hwnd;
    TaskId owner = serving_task("typist", hwnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    run_expecting(RunOutcome::Idle);
    SetFocus(hwnd);
    std::vector<int16_t> shift_state;
    on([&](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN && wparam == 'A') {
            // Read inside the handler on purpose. All the keys are injected before the run, so
            // Shift is already up again by then, yet the first 'A' must still see it down.
            shift_state.push_back(GetKeyState(VK_SHIFT));
        }
        return std::nullopt;
    });
    input().key(VK_SHIFT, true);
    press('A');
    input().key(VK_SHIFT, false);
    press('A');
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(input_messages(hwnd), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP,
                                                       WM_KEYDOWN, WM_KEYUP}));
    // The high bit means down and the low bit flips on each press. Shift is held for the first
    // 'A', giving 0x8001; after its release the flipped bit stays, giving 1.
    EXPECT_EQ(shift_state, (std::vector<int16_t>{static_cast<int16_t>(0x8001), 1}));
    std::vector<Received> ups = received(hwnd, WM_KEYUP);
    EXPECT_EQ(ups[0].task, owner);
    EXPECT_EQ(static_cast<DWORD>(ups[0].lparam) & 0xC0000000u, 0xC0000000u)
        << "a release has the previous-state and transition bits";
}

TEST_F(InputTest, AltF10AndKeysWithoutAFocusWindowAreSystemKeys) {
    HWND hwnd;
    serving_task("target", hwnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    run_expecting(RunOutcome::Idle);
    SetFocus(hwnd);
    press(VK_MENU);
    press(VK_F10);
    input().key(VK_MENU, true);
    press('F');
    input().key(VK_MENU, false);
    // The keys so far are handled while the window still has the focus; 'X' then has to reach it
    // as the active window.
    run_expecting(RunOutcome::Idle);
    SetFocus(HWND());
    press('X');
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(GetActiveWindow(), hwnd);
    std::vector<UINT> expected{WM_SYSKEYDOWN, WM_SYSKEYUP,   WM_SYSKEYDOWN, WM_SYSKEYUP,
                               WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP,   WM_SYSKEYUP,
                               WM_SYSKEYDOWN, WM_SYSKEYUP};
    EXPECT_EQ(input_messages(hwnd), expected);
}

TEST_F(InputTest, LockKeysToggleOnEachPress) {
    HWND hwnd;
    serving_task("target", hwnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    run_expecting(RunOutcome::Idle);
    SetFocus(hwnd);
    press(VK_CAPITAL);
    run_expecting(RunOutcome::Idle);
    // The key is up again, so the high bit is clear and the state is just the toggle bit: 1 after
    // one press, 0 after two.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    press(VK_CAPITAL);
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(InputTest, MouseMessagesAreClientOrNonClientByHitTest) {
    HWND hwnd;
    serving_task("target", hwnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 200});
    run_expecting(RunOutcome::Idle);
    int frame = GetSystemMetrics(SM_CXFRAME);
    int top = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    input().mouse(WM_MOUSEMOVE, {150, 150});
    input().mouse(WM_RBUTTONDOWN, {150, 150});
    input().mouse(WM_RBUTTONUP, {150, 150});
    // Ten pixels below the window's top edge at y = 100, which lands in the caption. The later
    // move to (400, 400) is outside the window, so it sends the window nothing but still moves the
    // cursor.
    input().mouse(WM_LBUTTONDOWN, {150, 110});
    input().mouse(WM_MOUSEMOVE, {400, 400});
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(input_messages(hwnd),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_NCLBUTTONDOWN}));
    // Client coordinates: the screen point less the window's origin, 150 - 100 = 50, less the
    // frame, and vertically the caption too.
    EXPECT_EQ(received(hwnd, WM_MOUSEMOVE)[0].lparam, MAKELPARAM(50 - frame, 50 - top));
    EXPECT_EQ(received(hwnd, WM_NCLBUTTONDOWN)[0].wparam, HTCAPTION);
    EXPECT_EQ(received(hwnd, WM_RBUTTONDOWN)[0].wparam, 0);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 400);
}

TEST_F(InputTest, InputKeepsItsOrderAcrossTasks) {
    HWND left;
    HWND right;
    TaskId left_task = serving_task("left", left, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    TaskId right_task = serving_task("right", right, WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    run_expecting(RunOutcome::Idle);
    // The points alternate between the windows. If one task emptied its share first, the order
    // would be left, left, right, right.
    for (POINT point : {POINT{10, 10}, POINT{210, 10}, POINT{20, 20}, POINT{220, 20}}) {
        input().mouse(WM_MOUSEMOVE, point);
    }
    run_expecting(RunOutcome::Idle);
    std::vector<TaskId> order;
    for (const Received& entry : received()) {
        if (entry.message == WM_MOUSEMOVE) {
            order.push_back(entry.task);
        }
    }
    EXPECT_EQ(order, (std::vector<TaskId>{left_task, right_task, left_task, right_task}));
}

TEST_F(InputTest, TheCaptureWindowGetsTheMouseWherever) {
    HWND hwnd;
    serving_task("target", hwnd, WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
    run_expecting(RunOutcome::Idle);
    SetCapture(hwnd);
    EXPECT_EQ(GetCapture(), hwnd);
    input().mouse(WM_MOUSEMOVE, {50, 60});
    // Lets the first move be delivered before the capture is released. The second move, at the
    // same point, must then miss the window.
    run_expecting(RunOutcome::Idle);
    ReleaseCapture();
    input().mouse(WM_MOUSEMOVE, {50, 60});
    run_expecting(RunOutcome::Idle);
    std::vector<Received> moves = received(hwnd, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The popup has no frame, so its client origin is (100, 100) and the point (50, 60) becomes
    // (-50, -40). The casts keep both negative values in their 16-bit halves.
    EXPECT_EQ(moves[0].lparam, MAKELPARAM(static_cast<WORD>(-50), static_cast<WORD>(-40)));
}

TEST_F(InputTest, DisabledWindowsGetNoInputAndLaterInputStillFlows) {
    HWND hwnd;
    serving_task("target", hwnd, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    run_expecting(RunOutcome::Idle);
    SetFocus(hwnd);
    EnableWindow(hwnd, FALSE);
    EXPECT_FALSE(GetFocus()) << "a disabled window loses the focus";
    input().mouse(WM_LBUTTONDOWN, {10, 10});
    press('A');
    run_expecting(RunOutcome::Idle);
    EXPECT_TRUE(input_messages(hwnd).empty());
    EnableWindow(hwnd, TRUE);
    SetFocus(hwnd);
    press('B');
    run_expecting(RunOutcome::Idle);
    // Only 'B' arrives: the click and the 'A' are dropped, not kept until the window is enabled
    // again.
    EXPECT_EQ(input_messages(hwnd), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
}

}  // namespace
}  // namespace platform::testing
