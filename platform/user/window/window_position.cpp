#include "user/window/window_position.h"

#include <algorithm>

#include "kernel/core/session.h"
#include "user/message/message_system.h"
#include "user/paint/painter.h"
#include "user/window/window_geometry.h"
#include "win16/message.h"

namespace platform {

void notify_placement(Session& session, HWND hwnd, bool moved, bool sized, WPARAM size_kind) {
    WindowManager& windows = session.service<WindowManager>();
    MessageSystem& messages = session.service<MessageSystem>();
    const Window* window = windows.find(hwnd);
    if (window && moved) {
        POINT origin = client_origin(windows, *window);
        POINT parent_origin{};
        if (const Window* parent = windows.find(window->parent)) {
            parent_origin = client_origin(windows, *parent);
        }
        messages.send(hwnd, WM_MOVE, 0,
                      MAKELPARAM(static_cast<WORD>(origin.x - parent_origin.x),
                                 static_cast<WORD>(origin.y - parent_origin.y)));
    }
    window = windows.find(hwnd);
    if (window && sized) {
        RECT client = client_area(*window);
        messages.send(
            hwnd, WM_SIZE, size_kind,
            MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
}

bool set_window_pos(Session& session, HWND hwnd, HWND insert_after, int x, int y, int width,
                    int height, UINT flags) {
    WindowManager& windows = session.service<WindowManager>();
    Window* window = windows.find(hwnd);
    if (!window || hwnd == windows.desktop()) {
        return false;
    }
    RECT rect = window->rect;
    if (!(flags & SWP_NOMOVE)) {
        int16_t dx = static_cast<int16_t>(x - rect.left);
        int16_t dy = static_cast<int16_t>(y - rect.top);
        rect = {static_cast<int16_t>(rect.left + dx), static_cast<int16_t>(rect.top + dy),
                static_cast<int16_t>(rect.right + dx), static_cast<int16_t>(rect.bottom + dy)};
    }
    if (!(flags & SWP_NOSIZE)) {
        rect.right = static_cast<int16_t>(rect.left + std::max(width, 0));
        rect.bottom = static_cast<int16_t>(rect.top + std::max(height, 0));
    }
    bool moved = rect.left != window->rect.left || rect.top != window->rect.top;
    bool sized = rect.right - rect.left != window->rect.right - window->rect.left ||
                 rect.bottom - rect.top != window->rect.bottom - window->rect.top;
    window->rect = rect;
    if (window->iconic()) {
        window->icon_position = POINT{rect.left, rect.top};
    } else if (!window->zoomed()) {
        window->normal_rect = rect;
    }
    if (!(flags & SWP_NOZORDER)) {
        windows.place_after(hwnd, insert_after);
    }
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, SW_SHOWNA);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    }
    if (sized && !(flags & SWP_NOREDRAW)) {
        session.service<Painter>().invalidate(hwnd, nullptr, true);
    }
    notify_placement(session, hwnd, moved, sized, SIZE_RESTORED);
    return true;
}

}  // namespace platform
