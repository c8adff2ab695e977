// The launcher's window on a real (virtual) X display: input pushed into SDL reaches the session,
// and closing the window ends it. Run under xvfb-run.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "launcher/display_window.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace launcher {
namespace {

std::vector<LPARAM> g_clicks;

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

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }

    static void push_click(int x, int y) {
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        push(event);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        push(event);
    }

    HWND target_;
};

TEST_F(WindowSessionTest, AClickInTheWindowReachesTheWindowUnderThePointer) {
    platform::TaskId task = target_task();
    bool pushed = false;
    std::string error;
    std::optional<WindowEnd> end = run_in_window(
        session(),
        [&] {
            if (!pushed && IsWindow(target_)) {
                push_click(130, 70);
                pushed = true;
            }
            return !scheduler().is_alive(task);
        },
        error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(*end, WindowEnd::Finished);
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
                push(quit);
                pushed = true;
            }
            return false;
        },
        error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(*end, WindowEnd::Closed);
    EXPECT_FALSE(scheduler().is_alive(task));
    EXPECT_TRUE(g_clicks.empty());
}

}  // namespace
}  // namespace launcher
