#include "user/desktop/move_loop.h"

#include <string>

#include "kernel/core/session.h"
#include "user/desktop/desktop_log.h"
#include "user/input/system_input.h"
#include "user/window/window_manager.h"
#include "win16/input.h"
#include "win16/window.h"

namespace platform {

void run_move_loop(Session& session, HWND hwnd) {
    const Window* window = session.service<WindowManager>().find(hwnd);
    if (!window) {
        return;
    }
    std::string image = window->iconic() ? "icon " + log_hex(window->window_class->icon.value())
                                         : std::string("outline");
    session.service<DesktopLog>().add("move loop for window " + log_hex(hwnd.value()) + " with " +
                                      image);
    SystemInput& input = session.service<SystemInput>();
    POINT last = input.last_taken_point();
    while (std::optional<InputEvent> event = input.take_mouse_event()) {
        window = session.service<WindowManager>().find(hwnd);
        if (!window) {
            break;
        }
        int dx = event->point.x - last.x;
        int dy = event->point.y - last.y;
        last = event->point;
        if (dx != 0 || dy != 0) {
            SetWindowPos(hwnd, HWND(), window->rect.left + dx, window->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (event->message == WM_LBUTTONUP) {
            break;
        }
    }
    input.settle();
}

}  // namespace platform
