// The launcher's window on a real (virtual) X display: input pushed into SDL reaches the session,
// and closing the window ends it. Run under xvfb-run.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "launcher/display_window.h"
#include "launcher/tests/window/sdl_events.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace launcher {
namespace {

// Global because a window procedure is a plain function and cannot reach the fixture. SetUp
// empties it, so clicks from one test do not count in the next.
std::vector<LPARAM> g_clicks;

// Keeps the position of each left press and posts WM_QUIT to the task that dispatched it. That
// ends the loop in target_task, and with it the task, which is how the click test knows it is
// done.
LRESULT clicked_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_LBUTTONDOWN) {
        g_clicks.push_back(lparam);
        PostQuitMessage(0);
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

class WindowSessionTest : public platform::testing::SessionTest {
  protected:
    void SetUp() override {
        g_clicks.clear();
        session();
        WNDCLASS wc;
        wc.lpfnWndProc = clicked_procedure;
        wc.lpszClassName = "Target";
        RegisterClass(&wc);
    }

    // A task with a visible window at (100, 50), 200 × 100, serving messages until WM_QUIT.
    platform::TaskId target_task() {
        return scheduler().start({"target", [this] {
                                      target_ = CreateWindow("Target", "", WS_POPUP | WS_VISIBLE,
                                                             100, 50, 200, 100, HWND(), HMENU(),
                                                             HINSTANCE(), nullptr);
                                      MSG msg;
                                      while (GetMessage(&msg, HWND(), 0, 0)) {
                                          DispatchMessage(&msg);
                                      }
                                      return 0;
                                  }});
    }

    // Set inside the task and polled by the tests' callbacks, which wait for IsWindow before they
    // push any input.
    HWND target_;
};

TEST_F(WindowSessionTest, AClickInTheWindowReachesTheWindowUnderThePointer) {
    platform::TaskId task = target_task();
    bool pushed = false;
    std::string error;
    std::optional<WindowEnd> end = run_in_window(
        session(),
        [&] {
            // The callback is called again and again; the flag keeps the click to a single one,
            // pushed once there is a window to receive it.
            if (!pushed && IsWindow(target_)) {
                testing::push_click(130, 70);
                pushed = true;
            }
            // The run finishes through the click itself: the procedure posts WM_QUIT, GetMessage
            // returns 0, the task returns and is no longer alive.
            return !scheduler().is_alive(task);
        },
        error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(*end, WindowEnd::Finished);
    // The window's corner is at (100, 50) and a plain popup has no border, so the click at (130,
    // 70) arrives as (130 - 100, 70 - 50) = (30, 20).
    EXPECT_EQ(g_clicks, std::vector<LPARAM>{MAKELPARAM(30, 20)}) << "in client coordinates";
}

TEST_F(WindowSessionTest, ClosingTheWindowEndsEveryTask) {
    platform::TaskId task = target_task();
    bool pushed = false;
    std::string error;
    std::optional<WindowEnd> end = run_in_window(
        session(),
        [&] {
            if (!pushed && IsWindow(target_)) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                testing::push(quit);
                pushed = true;
            }
            // Never reports the work as done, so only the pushed SDL_QUIT can end this run, and
            // the result has to be Closed.
            return false;
        },
        error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(*end, WindowEnd::Closed);
    EXPECT_FALSE(scheduler().is_alive(task));
    // With no click recorded, the procedure never posted WM_QUIT, so it was the closing that ended
    // the task.
    EXPECT_TRUE(g_clicks.empty());
}

}  // namespace
}  // namespace launcher
