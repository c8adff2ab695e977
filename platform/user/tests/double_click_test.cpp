/*
 * Checks when a second mouse press reaches a window as a double click and when it is just another
 * press. Presses go into SystemInput at screen positions, and time passes only by advancing
 * SessionClock, so the limits can be tested to the millisecond. The session then runs until idle,
 * and the tests pick the press messages for one window out of the shared record. The window has to
 * exist and the record has to be cleared before the first press. The parameterised cases each try
 * one pair of presses, while the others cover the frame, longer runs, a changed time limit and two
 * windows.
 */
#include "kernel/core/session_clock.h"
#include "user/input/system_input.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// A second press, some time and distance after a first one on the same window.
struct SecondPress {
    const char* name;
    UINT class_style;
    UINT first;
    UINT second;
    // Time on the session clock between the end of the first click and the second press.
    uint32_t after_ms;
    int dx;
    int dy;
    // The message expected for the second press; the first is expected to arrive unchanged.
    UINT delivered;
};

class DoubleClickTest : public UserTest, public ::testing::WithParamInterface<SecondPress> {
  protected:
    SystemInput& input() { return session().service<SystemInput>(); }
    void advance(uint32_t ms) { session().service<SessionClock>().advance(ms); }

    HWND clickable(UINT class_style) {
        register_class("Test", class_style);
        HWND hwnd;
        serving_task("clicked", hwnd, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
        // The window's task has to run before `hwnd` can be used. Clearing the record afterwards
        // removes the messages from its creation.
        run_expecting(RunOutcome::Idle);
        received().clear();
        return hwnd;
    }

    // `press` must be a button-down message, since the matching release is the next number up.
    // Nothing is delivered here: the caller runs the session.
    void click(UINT press, POINT at) {
        input().mouse(press, at);
        input().mouse(press + 1, at);
    }

    // Releases and moves are left out, so the expected lists contain only presses and double
    // clicks.
    static std::vector<UINT> presses(HWND hwnd) {
        std::vector<UINT> seen;
        for (const Received& entry : received()) {
            if (entry.hwnd == hwnd &&
                (entry.message == WM_LBUTTONDOWN || entry.message == WM_LBUTTONDBLCLK ||
                 entry.message == WM_RBUTTONDOWN || entry.message == WM_RBUTTONDBLCLK)) {
                seen.push_back(entry.message);
            }
        }
        return seen;
    }
};

TEST_P(DoubleClickTest, SecondPressIsADoubleClickOnlyWithinTimeAndDistance) {
    const SecondPress& c = GetParam();
    HWND hwnd = clickable(c.class_style);
    click(c.first, {50, 50});
    advance(c.after_ms);
    click(c.second, {static_cast<int16_t>(50 + c.dx), static_cast<int16_t>(50 + c.dy)});
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(presses(hwnd), (std::vector<UINT>{c.first, c.delivered}));
}

constexpr UINT dbl = CS_DBLCLKS;
constexpr UINT left = WM_LBUTTONDOWN;
constexpr UINT right = WM_RBUTTONDOWN;

// Both limits are inclusive: 500 ms still counts and 501 does not, 2 pixels count and 3 do not.
// Across and down are judged separately, so 2 and -2 together still pass. A different button or a
// class without CS_DBLCLKS gives a plain press.
INSTANTIATE_TEST_SUITE_P(
    Presses, DoubleClickTest,
    ::testing::Values(
        SecondPress{"quick", dbl, left, left, 100, 0, 0, WM_LBUTTONDBLCLK},
        SecondPress{"right_button", dbl, right, right, 0, 0, 0, WM_RBUTTONDBLCLK},
        SecondPress{"at_the_time_limit", dbl, left, left, 500, 0, 0, WM_LBUTTONDBLCLK},
        SecondPress{"too_late", dbl, left, left, 501, 0, 0, left},
        SecondPress{"at_the_distance_limit", dbl, left, left, 0, 2, -2, WM_LBUTTONDBLCLK},
        SecondPress{"too_far_across", dbl, left, left, 0, 3, 0, left},
        SecondPress{"too_far_down", dbl, left, left, 0, 0, -3, left},
        SecondPress{"other_button", dbl, left, right, 0, 0, 0, right},
        SecondPress{"class_without_double_clicks", 0, left, left, 0, 0, 0, left}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UserTest, TwoQuickPressesOnTheFrameAreANonClientDoubleClickWhateverTheClass) {
    register_class("Test");
    HWND hwnd;
    serving_task("framed", hwnd, WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 100});
    run_expecting(RunOutcome::Idle);
    received().clear();
    SystemInput& input = session().service<SystemInput>();
    // This point lies in the caption, outside the client area. The class is registered without
    // CS_DBLCLKS, which matters only for client presses.
    const POINT caption{100, 10};
    for (int press = 0; press < 2; ++press) {
        input.mouse(WM_LBUTTONDOWN, caption);
        input.mouse(WM_LBUTTONUP, caption);
    }
    run_expecting(RunOutcome::Idle);
    std::vector<UINT> seen;
    for (const Received& entry : received()) {
        if (entry.hwnd == hwnd &&
            (entry.message == WM_NCLBUTTONDOWN || entry.message == WM_NCLBUTTONDBLCLK)) {
            seen.push_back(entry.message);
        }
    }
    EXPECT_EQ(seen, (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
}

// Borrows the helpers for tests that take no parameter, so GetParam() must not be called in them.
class DoubleClickSequenceTest : public DoubleClickTest {};

TEST_F(DoubleClickSequenceTest, AThirdQuickPressStartsOver) {
    HWND hwnd = clickable(CS_DBLCLKS);
    // No time passes between the four clicks. A double click does not serve as the first half of
    // another, so the third press is plain and the fourth doubles it.
    for (int i = 0; i < 4; ++i) {
        click(WM_LBUTTONDOWN, {20, 20});
    }
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(presses(hwnd), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN,
                                                WM_LBUTTONDBLCLK}));
}

TEST_F(DoubleClickSequenceTest, TheDoubleClickTimeCanBeChangedAndReset) {
    HWND hwnd = clickable(CS_DBLCLKS);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    SetDoubleClickTime(100);
    click(WM_LBUTTONDOWN, {20, 20});
    // 150 ms is over the new limit but well under the usual 500, so the result shows that the
    // setting is in use.
    advance(150);
    click(WM_LBUTTONDOWN, {20, 20});
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(presses(hwnd), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    // Zero restores the default and does not mean a limit of no time at all.
    SetDoubleClickTime(0);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(DoubleClickSequenceTest, PressesOnTwoWindowsAreNoDoubleClick) {
    HWND first = clickable(CS_DBLCLKS);
    HWND second;
    serving_task("other", second, WS_POPUP | WS_VISIBLE, {0, 100, 200, 200});
    run_expecting(RunOutcome::Idle);
    // Row 99 is the last of the first window and row 100 the first of the second. The presses are
    // one pixel apart with no time between them, so only the change of window prevents a double
    // click.
    click(WM_LBUTTONDOWN, {20, 99});
    click(WM_LBUTTONDOWN, {20, 100});
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(presses(first), std::vector<UINT>{WM_LBUTTONDOWN});
    EXPECT_EQ(presses(second), std::vector<UINT>{WM_LBUTTONDOWN});
}

}  // namespace
}  // namespace platform::testing
