/*
 * Tests raising the window under the cursor after the mouse has rested for a number of ticks. The
 * fixture creates a shell window and another one; switched_on registers the shell, sets the
 * options, and places the activation and the mouse. The tests then send ticks by hand and watch
 * which window becomes active, so no real timer is involved.
 */
#include <gtest/gtest.h>

#include "vellib_fixture.h"

namespace vellib::testing {
namespace {

// The two windows do not overlap, and OVER_DESKTOP lies outside both, so each point has one clear
// answer to which window is under it.
constexpr RECT SHELL_PLACE{0, 0, 300, 200};
constexpr RECT OTHER_PLACE{350, 250, 550, 400};
constexpr POINT OVER_OTHER{400, 300};
constexpr POINT OVER_DESKTOP{620, 20};

class AutoRaiseTest : public VellibTest {
  protected:
    void SetUp() override {
        VellibTest::SetUp();
        permission_ = entry<AUTORAISEPERMISIONPROC>(VELLIB_ORDINAL_AUTORAISEPERMISION);
        option_ = entry<OPTIONAUTORAISEPROC>(VELLIB_ORDINAL_OPTIONAUTORAISE);
        enable_ = entry<ENABLEAUTORAISEPROC>(VELLIB_ORDINAL_ENABLEAUTORAISE);
        tick_ = entry<TICKAUTORAISEPROC>(VELLIB_ORDINAL_TICKAUTORAISE);
        ASSERT_TRUE(permission_ && option_ && enable_ && tick_);
        shell_ = window_task("VELORA.EXE", "Velora", SHELL_PLACE);
        other_ = window_task("OTHER.EXE", "Other", OTHER_PLACE);
    }

    // Registered and switched on with the shell active and the mouse at `resting`.
    void switched_on(int16_t delay, BOOL restore_icons, POINT resting) {
        // Registration comes first, because enabling is ignored for a window that is not
        // registered. The mouse moves last, so the resting time starts with the shell already
        // active.
        ASSERT_EQ(entry<INITWINDOWHANDLEPROC>(VELLIB_ORDINAL_INITWINDOWHANDLE)(shell_), 1);
        option_(delay, restore_icons);
        enable_(shell_, 1);
        activate(shell_);
        mouse(WM_MOUSEMOVE, resting);
    }

    void activate(HWND window) {
        SetActiveWindow(window);
        scheduler().run_until_idle();
    }

    POINT icon_point(HWND window) {
        // A minimise still under way is finished first, so that the rectangle is the icon's; the
        // point lies 5 pixels inside its corner.
        scheduler().run_until_idle();
        RECT icon;
        GetWindowRect(window, &icon);
        return {int16_t(icon.left + 5), int16_t(icon.top + 5)};
    }

    // The ticks until `window` is active, at most `limit`; 0 when it never became active.
    int ticks_until_active(HWND window, int limit) {
        for (int tick = 1; tick <= limit; ++tick) {
            tick_(shell_);
            // The activation may need the other tasks to run, so they get their turn before the
            // check.
            scheduler().run_until_idle();
            if (GetActiveWindow() == window) {
                return tick;
            }
        }
        return 0;
    }

    AUTORAISEPERMISIONPROC permission_ = nullptr;
    OPTIONAUTORAISEPROC option_ = nullptr;
    ENABLEAUTORAISEPROC enable_ = nullptr;
    TICKAUTORAISEPROC tick_ = nullptr;
    HWND shell_;
    HWND other_;
};

TEST_F(AutoRaiseTest, WithDelayThreeTheFourthTickRaisesTheWindowUnderTheCursor) {
    switched_on(3, 0, OVER_OTHER);
    // Three ticks are let pass and the next one raises: delay + 1.
    EXPECT_EQ(ticks_until_active(other_, 10), 4);
}

TEST_F(AutoRaiseTest, AMouseMovementStartsTheCountAgain) {
    switched_on(3, 0, OVER_OTHER);
    tick_(shell_);
    tick_(shell_);
    tick_(shell_);
    // One more tick would have raised the window. The small move stays over the same window, yet a
    // full four ticks are needed again.
    mouse(WM_MOUSEMOVE, {410, 310});
    EXPECT_EQ(ticks_until_active(other_, 10), 4);
}

TEST_F(AutoRaiseTest, WithDelayZeroTheMovementItselfRaises) {
    // The mouse starts over the shell, which is active already, so nothing is raised before the
    // movement under test.
    switched_on(0, 0, {10, 10});
    mouse(WM_MOUSEMOVE, OVER_OTHER);
    EXPECT_EQ(GetActiveWindow(), other_);
}

TEST_F(AutoRaiseTest, AfterTheUserActivatesAnotherWindowTheOneUnderTheCursorComesBack) {
    switched_on(2, 0, OVER_OTHER);
    ASSERT_EQ(ticks_until_active(other_, 10), 3);
    // The mouse does not move here; the change of active window alone must be enough for a new
    // count.
    activate(shell_);
    EXPECT_EQ(ticks_until_active(other_, 10), 3) << "delay + 1 ticks after the raise";
}

TEST_F(AutoRaiseTest, NothingHappensOverTheActiveWindow) {
    switched_on(1, 0, {100, 100});
    // No tick is expected to leave the session without an active window, so this serves to send
    // all six ticks and get 0 back.
    EXPECT_EQ(ticks_until_active(HWND(), 6), 0);
    EXPECT_EQ(GetActiveWindow(), shell_);
}

TEST_F(AutoRaiseTest, NothingHappensOverNoWindow) {
    switched_on(1, 0, OVER_DESKTOP);
    EXPECT_EQ(ticks_until_active(HWND(), 6), 0);
    EXPECT_EQ(GetActiveWindow(), shell_);
}

TEST_F(AutoRaiseTest, RestingOverAnIconActivatesItAndLeavesItMinimised) {
    ShowWindow(other_, SW_MINIMIZE);
    // The icon's place is worked out before switched_on runs, so the window must be minimised by
    // then.
    switched_on(1, 0, icon_point(other_));
    EXPECT_EQ(ticks_until_active(other_, 4), 2);
    EXPECT_TRUE(IsIconic(other_));
}

TEST_F(AutoRaiseTest, RestingOverAnIconRestoresItWhenAskedTo) {
    ShowWindow(other_, SW_MINIMIZE);
    switched_on(1, 1, icon_point(other_));
    // The timing is the same as without restoring, delay 1 and so the second tick; the flag
    // changes just what happens to the icon.
    EXPECT_EQ(ticks_until_active(other_, 4), 2);
    EXPECT_FALSE(IsIconic(other_));
}

TEST_F(AutoRaiseTest, OnlyTheRegisteredWindowSwitchesOnAndTicks) {
    EXPECT_EQ(permission_(shell_), 0) << "nothing registered yet";
    EXPECT_EQ(permission_(HWND()), 0);
    ASSERT_EQ(entry<INITWINDOWHANDLEPROC>(VELLIB_ORDINAL_INITWINDOWHANDLE)(shell_), 1);
    EXPECT_EQ(permission_(shell_), 1);
    EXPECT_EQ(permission_(other_), 0);

    // With delay 0 the movement below would raise the other window at once if enable_ had accepted
    // the wrong handle.
    option_(0, 0);
    enable_(other_, 1);
    activate(shell_);
    mouse(WM_MOUSEMOVE, OVER_OTHER);
    tick_(shell_);
    EXPECT_EQ(GetActiveWindow(), shell_) << "still off";

    enable_(shell_, 1);
    tick_(other_);
    EXPECT_EQ(GetActiveWindow(), shell_) << "a tick from another window";
    enable_(other_, 0);
    // The mouse has not moved since the shell switched raising on, so it is this tick that raises.
    // It also shows that the call before it changed nothing.
    tick_(shell_);
    EXPECT_EQ(GetActiveWindow(), other_) << "another window cannot switch it off";
}

}  // namespace
}  // namespace vellib::testing
