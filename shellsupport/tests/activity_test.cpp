/*
 * Tests how the library counts user input for one registered window and how it installs and
 * removes its message hook. Each test gets its entry points from the fixture, creates windows in
 * tasks of their own, feeds in keys and mouse messages, and reads the count with has_event_.
 * Reading from the registered window resets the count, so the order of the calls matters. The last
 * tests unload the library and look at what is left.
 */
#include <gtest/gtest.h>

#include "kernel/memory/segment_call_log.h"
#include "kernel/modules/module_registry.h"
#include "vellib_fixture.h"

namespace vellib::testing {
namespace {

constexpr RECT SHELL_PLACE{0, 0, 300, 200};
constexpr POINT IN_SHELL{100, 100};

class ActivityTest : public VellibTest {
  protected:
    void SetUp() override {
        VellibTest::SetUp();
        init_ = entry<INITWINDOWHANDLEPROC>(VELLIB_ORDINAL_INITWINDOWHANDLE);
        has_event_ = entry<HASEVENTPROC>(VELLIB_ORDINAL_HASEVENT);
        an_event_ = entry<ANEVENTPROC>(VELLIB_ORDINAL_ANEVENT);
        ASSERT_TRUE(init_ && has_event_ && an_event_);
    }

    // The shell's window, registered, with the mouse resting inside it and nothing counted yet.
    HWND registered_shell() {
        HWND shell = window_task("VELORA.EXE", "Velora", SHELL_PLACE);
        EXPECT_EQ(init_(shell), 1);
        mouse(WM_MOUSEMOVE, IN_SHELL);
        // Throws away the activity that the mouse move above has just counted.
        has_event_(shell);
        return shell;
    }

    INITWINDOWHANDLEPROC init_ = nullptr;
    HASEVENTPROC has_event_ = nullptr;
    ANEVENTPROC an_event_ = nullptr;
};

// Class names are one name whatever their case, so "Velora" itself is registered in the other
// tests of their own sessions.
TEST_F(ActivityTest, AWindowOfAnyOtherClassIsNotRegistered) {
    // One session serves all four names, so a refused window must also leave registration open and
    // the hook out.
    for (const char* other : {"velora", "VELORA", "Velora2", "Progman"}) {
        HWND window = window_task(other, other, SHELL_PLACE);
        EXPECT_EQ(init_(window), 0) << other;
        EXPECT_FALSE(get_message_hook_installed()) << other;
    }
    EXPECT_EQ(init_(HWND(0x7777)), 0) << "a handle that names no window";
}

TEST_F(ActivityTest, ASecondRegistrationIsRefusedEvenForTheSameOrADestroyedWindow) {
    HWND shell = window_task("VELORA.EXE", "Velora", SHELL_PLACE);
    ASSERT_EQ(init_(shell), 1);
    EXPECT_TRUE(get_message_hook_installed());
    EXPECT_EQ(init_(shell), 0);
    DestroyWindow(shell);
    // Lets the window's task deal with the destruction before the next window is created.
    scheduler().run_until_idle();
    HWND second = window_task("VELORA2.EXE", "Velora", SHELL_PLACE);
    EXPECT_EQ(init_(second), 0);
}

TEST_F(ActivityTest, AKeyPressIsActivityReportedOnce) {
    HWND shell = registered_shell();
    EXPECT_EQ(has_event_(shell), 0) << "no input yet";
    key('A');
    EXPECT_EQ(has_event_(shell), 1);
    EXPECT_EQ(has_event_(shell), 0) << "the first answer reset the count";
}

// The two foreign queries come between the key press and the shell's own query; had either reset
// the count, the last line would see 0.
TEST_F(ActivityTest, AnotherWindowIsToldNothingAndLeavesTheCountAlone) {
    HWND shell = registered_shell();
    HWND other = window_task("OTHER.EXE", "Other", {400, 300, 500, 400});
    key('A');
    EXPECT_EQ(has_event_(other), 0);
    EXPECT_EQ(has_event_(HWND()), 0);
    EXPECT_EQ(has_event_(shell), 1);
}

TEST_F(ActivityTest, WhatCountsAsActivity) {
    HWND shell = registered_shell();
    struct Case {
        const char* what;
        std::function<void()> act;
        BOOL counted;
    };
    const Case cases[] = {
        {"a right click", [&] { mouse(WM_RBUTTONDOWN, IN_SHELL), mouse(WM_RBUTTONUP, IN_SHELL); },
         0},
        {"a lone Alt", [&] { key(VK_MENU); }, 0},
        {"a left click", [&] { mouse(WM_LBUTTONDOWN, IN_SHELL), mouse(WM_LBUTTONUP, IN_SHELL); },
         1},
        {"a mouse move",
         [&] {
             mouse(WM_MOUSEMOVE, {120, 110});
         },
         1},
        {"ANEVENT", [&] { an_event_(); }, 1},
    };
    for (const Case& c : cases) {
        c.act();
        // The query also resets the count, so each case starts from nothing.
        EXPECT_EQ(has_event_(shell), c.counted) << c.what;
    }
}

TEST_F(ActivityTest, EveryMessageStillReachesTheHooksInstalledBefore) {
    // A lambda used as a HOOKPROC cannot capture, so the counter and the previous hook are static.
    // The counter is set to 0 separately because a static keeps its value if the test runs again
    // in the same process.
    static int seen;
    seen = 0;
    static HOOKPROC previous;
    previous = SetWindowsHook(WH_GETMESSAGE, [](int code, WPARAM wparam, LPARAM lparam) {
        ++seen;
        return DefHookProc(code, wparam, lparam, &previous);
    });
    HWND shell = registered_shell();
    // Leaves out the messages retrieved while the shell was being set up.
    seen = 0;
    key('B');
    EXPECT_GE(seen, 2) << "press and release";
    EXPECT_EQ(has_event_(shell), 1);
}

TEST_F(ActivityTest, UnloadingRemovesTheHookOnlyWhenARegistrationInstalledIt) {
    registered_shell();
    unload();
    EXPECT_FALSE(get_message_hook_installed());
}

// The test's own hook is in place during the unload, so a library that unhooked without having
// registered would be noticed if it took this hook out.
TEST_F(ActivityTest, UnloadingWithoutARegistrationRemovesNoHook) {
    static HOOKPROC previous;
    HOOKPROC own = [](int code, WPARAM wparam, LPARAM lparam) {
        return DefHookProc(code, wparam, lparam, &previous);
    };
    previous = SetWindowsHook(WH_GETMESSAGE, own);
    unload();
    EXPECT_TRUE(get_message_hook_installed());
    UnhookWindowsHook(WH_GETMESSAGE, own);
}

// The library declares a local heap; started without one it leaves its data segment alone.
TEST_F(ActivityTest, TheDataSegmentIsUnlockedOnlyWhenTheLibraryHasAHeap) {
    auto unlocks = [this] {
        int count = 0;
        // Adds 1 for each logged UnlockSegment call whose argument is 0xFFFF, which stands for the
        // current data segment.
        for (const auto& call : session().service<platform::SegmentCallLog>().calls()) {
            count += call.call == platform::SegmentCall::UnlockSegment && call.argument == 0xFFFF;
        }
        return count;
    };
    EXPECT_EQ(unlocks(), 1);
    // The library has to be out of memory first: loading it again while still loaded would not run
    // its start-up code a second time.
    unload();
    session().service<platform::ModuleRegistry>().override_heap_size("VELLIB", 0);
    // LoadLibrary reports failure with values below 32. After this load the count must still be 1,
    // the unlock of the first load.
    ASSERT_GE(LoadLibrary("C:\\SHELL\\VELLIB.DLL").value(), 32);
    EXPECT_EQ(unlocks(), 1);
}

}  // namespace
}  // namespace vellib::testing
