/*
 * Plays scripted key and mouse events through a WH_JOURNALPLAYBACK hook and checks what reaches
 * the target window, when it does, and how the hook is called. Once start_playback has installed
 * the hook, it is asked for an event with HC_GETNEXT, its answer is waited out, and HC_SKIP moves
 * it on. The script, position, delays and call log are globals because the hook is a plain
 * function, and SetUp resets them before each test. Where a delay matters, the tests advance the
 * scheduler's clock by exact amounts.
 */
#include <algorithm>
#include <optional>

#include "user/hook/hook_chains.h"
#include "user/input/system_input.h"
#include "user/message_box/message_boxes.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// A playback hook that hands out a fixed list of events and removes itself once the last one is
// taken or a system-modal box closes. An event with a delay is held back that long from when it
// was first asked for: the hook answers with the time still to wait, as recorded journals do.
std::vector<EVENTMSG> g_events;
// Matched to g_events by index; events beyond its end have no delay.
std::vector<DWORD> g_delays;
// Tick count at the first request for the current event; empty until that request and again after
// HC_SKIP.
std::optional<DWORD> g_first_asked;
size_t g_next = 0;
// Every code the hook was called with, in call order.
std::vector<int> g_codes;
// Becomes null when the last event is taken, which the polling loops below use as their end
// condition.
HHOOK g_hook;

// Makes the hook answer with the full delay on each request instead of counting it down.
bool g_same_delay_every_time = false;

// Counts the delay down from the first request. With a delay of 100 first asked at tick 1000, a
// request at 1040 gives 60 and one at 1100 gives 0. The unsigned subtraction stays right when the
// tick count wraps.
LRESULT time_to_wait() {
    DWORD delay = g_next < g_delays.size() ? g_delays[g_next] : 0;
    if (g_same_delay_every_time) {
        return static_cast<LRESULT>(delay);
    }
    if (!g_first_asked) {
        g_first_asked = GetTickCount();
    }
    DWORD waited = GetTickCount() - *g_first_asked;
    return waited >= delay ? 0 : static_cast<LRESULT>(delay - waited);
}

LRESULT playback(int code, WPARAM wparam, LPARAM lparam) {
    g_codes.push_back(code);
    switch (code) {
        // Hands out the same event until HC_SKIP advances the position, so repeated requests are
        // harmless. Asking past the end would make at() throw.
        case HC_GETNEXT:
            *reinterpret_cast<EVENTMSG*>(lparam) = g_events.at(g_next);
            return time_to_wait();
        case HC_SKIP:
            // The next event's delay must start at its own first request, not at this one's.
            g_first_asked.reset();
            // Unhooking right here keeps a further HC_GETNEXT from reading past the list.
            if (++g_next == g_events.size()) {
                UnhookWindowsHookEx(g_hook);
                g_hook = HHOOK();
            }
            return 0;
        case HC_SYSMODALOFF:
            UnhookWindowsHookEx(g_hook);
            return CallNextHookEx(g_hook, code, wparam, lparam);
        default:
            return CallNextHookEx(g_hook, code, wparam, lparam);
    }
}

// Packs the scan code into the high byte and the virtual key into the low one, so 'A' (0x41) with
// scan code 0x1E gives 0x1E41. The 1 is the repeat count.
EVENTMSG key(UINT message, int virtual_key, int scan_code) {
    return {message, static_cast<UINT>(scan_code << 8 | virtual_key), 1, 0};
}

class JournalPlaybackTest : public UserTest {
  protected:
    void SetUp() override {
        g_events.clear();
        g_delays.clear();
        g_first_asked.reset();
        g_same_delay_every_time = false;
        g_next = 0;
        g_codes.clear();
        g_hook = HHOOK();
        register_class("Test");
    }

    // The list is stored before the hook goes in, since the hook reads it when first asked. The
    // null task makes it a system-wide hook. ASSERT_TRUE needs a void function, and its failure
    // leaves this helper but not the calling test.
    void start_playback(std::vector<EVENTMSG> events) {
        g_events = std::move(events);
        g_hook = SetWindowsHookEx(WH_JOURNALPLAYBACK, playback, instance(), HTASK());
        ASSERT_TRUE(g_hook);
    }

    // The first run lets the task create its window; the second handles the messages caused by
    // activation and focus. Clearing the log then leaves just what playback produces.
    HWND focused_target(TaskId* owner = nullptr) {
        HWND hwnd;
        TaskId id =
            serving_task("target", hwnd, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 200});
        run_expecting(RunOutcome::Idle);
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        run_expecting(RunOutcome::Idle);
        received().clear();
        if (owner) {
            *owner = id;
        }
        return hwnd;
    }

    static std::vector<std::pair<UINT, WPARAM>> keys_received(HWND hwnd) {
        std::vector<std::pair<UINT, WPARAM>> keys;
        for (const Received& entry : received()) {
            if (entry.hwnd == hwnd && entry.message >= WM_KEYDOWN && entry.message <= WM_SYSKEYUP) {
                keys.emplace_back(entry.message, entry.wparam);
            }
        }
        return keys;
    }

    // An event may be asked for several times before it is taken, but two skips in a row, or a
    // skip before the first request, would mean an event was dropped unseen.
    static void expect_every_skip_follows_a_get_next() {
        ASSERT_FALSE(g_codes.empty());
        EXPECT_EQ(g_codes.front(), HC_GETNEXT);
        for (size_t i = 1; i < g_codes.size(); ++i) {
            if (g_codes[i] == HC_SKIP) {
                EXPECT_EQ(g_codes[i - 1], HC_GETNEXT) << "call " << i;
            }
        }
    }
};

TEST_F(JournalPlaybackTest, PlaysKeysToTheFocusWindowsTaskAndHoldsHardwareInputBack) {
    TaskId owner;
    HWND target = focused_target(&owner);
    std::vector<int16_t> shift_while_a;
    on([&](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN && wparam == 'A') {
            shift_while_a.push_back(GetKeyState(VK_SHIFT));
        }
        return std::nullopt;
    });
    start_playback({key(WM_KEYDOWN, VK_SHIFT, 0x2A), key(WM_KEYDOWN, 'A', 0x1E),
                    key(WM_KEYUP, 'A', 0x1E), key(WM_KEYUP, VK_SHIFT, 0x2A)});
    // A hardware key pressed once playback is installed. It must wait, so it shows up after all
    // four played events.
    session().service<SystemInput>().key('B', true, 0x30);
    run_expecting(RunOutcome::Idle);

    EXPECT_EQ(g_hook, HHOOK()) << "the hook removed itself after the last event";
    EXPECT_EQ(keys_received(target), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_SHIFT},
                                                                           {WM_KEYDOWN, 'A'},
                                                                           {WM_KEYUP, 'A'},
                                                                           {WM_KEYUP, VK_SHIFT},
                                                                           {WM_KEYDOWN, 'B'}}));
    EXPECT_EQ(shift_while_a, (std::vector<int16_t>{static_cast<int16_t>(0x8001)}));
    // Index 1, because the Shift press is the first WM_KEYDOWN.
    Received a_down = received(target, WM_KEYDOWN)[1];
    EXPECT_EQ(a_down.task, owner);
    // Scan code 0x1E sits in bits 16 to 23 and the repeat count in the low word. Bits 30 and 31
    // are clear, as this is a fresh press.
    EXPECT_EQ(static_cast<DWORD>(a_down.lparam), 0x001E0001u) << "scan code and repeat count";
    expect_every_skip_follows_a_get_next();
    EXPECT_EQ(std::ranges::count(g_codes, HC_SKIP), 4);
}

TEST_F(JournalPlaybackTest, AnEventIsTakenOnlyOnceTheHooksDelayHasPassed) {
    HWND target = focused_target();
    g_delays = {0, 100};
    start_playback({key(WM_KEYDOWN, 'A', 0x1E), key(WM_KEYUP, 'A', 0x1E)});
    run_expecting(RunOutcome::Idle);
    using Keys = std::vector<std::pair<UINT, WPARAM>>;
    EXPECT_EQ(keys_received(target), (Keys{{WM_KEYDOWN, 'A'}}));
    auto asked = std::ranges::count(g_codes, HC_GETNEXT);
    // Leaves the delay of 100 one tick short; the later step of 1 completes it.
    scheduler().run_for(99);
    EXPECT_EQ(keys_received(target), (Keys{{WM_KEYDOWN, 'A'}}));
    EXPECT_EQ(std::ranges::count(g_codes, HC_GETNEXT), asked)
        << "the hook is not asked again while its delay runs";
    scheduler().run_for(1);
    EXPECT_EQ(keys_received(target), (Keys{{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}));
    EXPECT_EQ(g_hook, HHOOK());
    expect_every_skip_follows_a_get_next();
}

TEST_F(JournalPlaybackTest, AHookGivingTheSameDelayEveryTimeStillHasItsEventTaken) {
    HWND target = focused_target();
    // This hook never answers zero, so waiting for a zero would hang playback. The event has to be
    // taken once the first answer of 40 has run out.
    g_same_delay_every_time = true;
    g_delays = {40};
    start_playback({key(WM_KEYDOWN, 'Z', 0x2C)});
    run_expecting(RunOutcome::Idle);
    EXPECT_TRUE(keys_received(target).empty());
    scheduler().run_for(40);
    EXPECT_EQ(keys_received(target), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'Z'}}));
    EXPECT_EQ(g_hook, HHOOK());
}

TEST_F(JournalPlaybackTest, ADelayedEventReachesATaskThatPollsForIt) {
    std::vector<UINT> polled;
    task("poller", [&] {
        HWND hwnd = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        g_delays = {30};
        start_playback({key(WM_KEYDOWN, 'Q', 0x10)});
        MSG msg;
        // WaitMessage lets the task sleep, so the scheduler can go idle while the delay runs. The
        // end of the delay must wake it, and taking the only event clears g_hook and ends the
        // loop.
        while (g_hook) {
            if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
                if (msg.message == WM_KEYDOWN) {
                    polled.push_back(msg.message);
                }
                DispatchMessage(&msg);
            } else {
                WaitMessage();
            }
        }
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_TRUE(polled.empty());
    scheduler().run_for(30);
    EXPECT_EQ(polled, std::vector<UINT>{WM_KEYDOWN});
}

// With focus false the target stays the active window but loses the focus. A played system key
// stays one even though Alt is not down.
struct ChosenMessageCase {
    UINT played;
    bool focus;
    UINT delivered;
};

class PlayedKeyMessageTest : public JournalPlaybackTest,
                             public ::testing::WithParamInterface<ChosenMessageCase> {};

TEST_P(PlayedKeyMessageTest, KeepsTheMessageTheHookChose) {
    const ChosenMessageCase& played = GetParam();
    HWND target = focused_target();
    if (!played.focus) {
        SetFocus(HWND());
    }
    start_playback({key(played.played, 'X', 0x2D)});
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(keys_received(target),
              (std::vector<std::pair<UINT, WPARAM>>{{played.delivered, 'X'}}));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PlayedKeyMessageTest,
    ::testing::Values(ChosenMessageCase{WM_KEYDOWN, true, WM_KEYDOWN},
                      ChosenMessageCase{WM_SYSKEYDOWN, true, WM_SYSKEYDOWN},
                      ChosenMessageCase{WM_SYSKEYUP, true, WM_SYSKEYUP},
                      // With no focus window a key goes to the active window as a system key.
                      ChosenMessageCase{WM_KEYDOWN, false, WM_SYSKEYDOWN}));

TEST_F(JournalPlaybackTest, PlaysMouseEventsAtTheirScreenPoint) {
    HWND target = focused_target();
    // For mouse events the two parameters are the screen x and y. With the window at (100, 100),
    // they become 50 and 60 less the frame and caption.
    start_playback({{WM_MOUSEMOVE, 150, 160, 0}});
    run_expecting(RunOutcome::Idle);
    int left = GetSystemMetrics(SM_CXFRAME);
    int top = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    ASSERT_EQ(received(target, WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(received(target, WM_MOUSEMOVE)[0].lparam, MAKELPARAM(50 - left, 60 - top));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 150);
    EXPECT_EQ(cursor.y, 160);
}

TEST_F(JournalPlaybackTest, EventsWithNowhereToGoAreStillTakenSoPlaybackCompletes) {
    task("sender", [this] {
        start_playback({key(WM_KEYDOWN, 'A', 0x1E), key(WM_KEYUP, 'A', 0x1E)});
        MSG msg;
        // There is no window to receive the keys, so the results of PeekMessage don't matter; the
        // calls themselves drive playback. If the events were not taken, g_hook would stay set and
        // the task would never exit.
        while (g_hook) {
            PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
        }
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(g_hook, HHOOK());
    expect_every_skip_follows_a_get_next();
}

TEST_F(JournalPlaybackTest, ASystemModalBoxTellsThePlaybackHookWhenItOpensAndCloses) {
    std::optional<std::vector<int>> codes_before_system_box;
    task("asker", [&] {
        HWND hwnd = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        start_playback({key(WM_KEYDOWN, 'A', 0x1E)});
        MessageBox(hwnd, "Plain", "Box", MB_OK);
        // The snapshot between the boxes separates the hook calls of the plain box from those of
        // the system-modal one.
        codes_before_system_box = g_codes;
        MessageBox(hwnd, "Stop", "Box", MB_OK | MB_SYSTEMMODAL);
        DestroyWindow(hwnd);
        return 0;
    });
    // One answer per box, queued before the run so that neither box waits for a user.
    session().service<MessageBoxes>().queue_answer(IDOK);
    session().service<MessageBoxes>().queue_answer(IDOK);
    run_expecting(RunOutcome::AllExited);
    ASSERT_TRUE(codes_before_system_box);
    EXPECT_EQ(std::ranges::count(*codes_before_system_box, HC_SYSMODALON), 0);
    std::vector<int> after(g_codes.begin() + static_cast<long>(codes_before_system_box->size()),
                           g_codes.end());
    // The played key is never taken: its HC_SKIP would have removed the hook before the
    // system-modal box could notify it.
    EXPECT_EQ(after, (std::vector<int>{HC_SYSMODALON, HC_SYSMODALOFF}));
    // HC_SYSMODALOFF unhooks but leaves g_hook set, so the chain itself is asked.
    EXPECT_FALSE(session().service<HookChains>().installed(WH_JOURNALPLAYBACK));
}

}  // namespace
}  // namespace platform::testing
