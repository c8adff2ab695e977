/*
 * Drags a window by running a nested message loop that turns mouse messages into moves. The button
 * state is checked first, then the capture is held for as long as the loop runs. The loop ends on
 * button up, on quit or when the window is gone.
 */
#include "user/desktop/move_loop.h"

#include <string>

#include "kernel/core/session.h"
#include "user/desktop/desktop_log.h"
#include "user/input/system_input.h"
#include "user/window/window_manager.h"
#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/message.h"
#include "win16/window.h"

namespace platform {

namespace {

bool is_mouse_message(UINT message) {
    return message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK;
}

void log_start(Session& session, const Window& window) {
    std::string image = window.iconic() ? "icon " + log_hex(window.window_class->icon.value())
                                        : std::string("outline");
    session.service<DesktopLog>().add("move loop for window " + log_hex(window.handle.value()) +
                                      " with " + image);
}

// The window's procedure never sees the mouse messages of the move; a quit message ends the loop
// and is put back for the task's own loop.
void follow_mouse(Session& session, HWND hwnd, POINT last) {
    MSG msg;
    for (;;) {
        // GetMessage returns 0 for WM_QUIT; posting it again keeps its exit code.
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
            }
            return;
        }
        if (!is_mouse_message(msg.message)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // Looked up for each mouse message, because a message dispatched in between may have
        // destroyed the window.
        const Window* window = session.service<WindowManager>().find(hwnd);
        if (!window) {
            return;
        }
        // Moves by the difference from the previous point: from (100, 80) to (103, 78), a window
        // at (50, 40) goes to (53, 38).
        const int dx = msg.pt.x - last.x;
        const int dy = msg.pt.y - last.y;
        last = msg.pt;
        if (dx != 0 || dy != 0) {
            SetWindowPos(hwnd, HWND(), window->rect.left + dx, window->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Tested after the move, so the release point still counts.
        if (msg.message == WM_LBUTTONUP) {
            return;
        }
    }
}

}  // namespace

void run_move_loop(Session& session, HWND hwnd) {
    const Window* window = session.service<WindowManager>().find(hwnd);
    SystemInput& input = session.service<SystemInput>();
    // With the button already up, no release would come to end the loop.
    if (!window || !input.keys().down(VK_LBUTTON)) {
        return;
    }
    log_start(session, *window);
    SetCapture(hwnd);
    follow_mouse(session, hwnd, input.last_taken_point());
    ReleaseCapture();
}

}  // namespace platform
