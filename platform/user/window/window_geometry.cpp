/*
 * Turns parent-relative rectangles into screen positions by climbing the window tree, and finds
 * the window at a point by descending it. screen_rect and client_origin call each other, one level
 * up per round, until the desktop, whose parent handle finds no window. window_at uses screen_rect
 * at each level on the way down.
 */
#include "user/window/window_geometry.h"

#include "user/window/system_metrics.h"

namespace platform {

namespace {

// The right and bottom edges lie outside, so windows that touch do not share a point and an empty
// rectangle holds none.
bool inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

}  // namespace

RECT client_area(const Window& window) {
    RECT insets = window.iconic() ? RECT{} : nonclient_insets(window.style, window.modal_frame);
    int width = window.rect.right - window.rect.left - insets.left - insets.right;
    int height = window.rect.bottom - window.rect.top - insets.top - insets.bottom;
    // A window smaller than its frame gets an empty client area: width 6 with a sizing frame is 6
    // - 4 - 4 = -2, stored as 0.
    return {0, 0, static_cast<int16_t>(width > 0 ? width : 0),
            static_cast<int16_t>(height > 0 ? height : 0)};
}

POINT client_origin(const WindowManager& windows, const Window& window) {
    RECT rect = screen_rect(windows, window);
    RECT insets = window.iconic() ? RECT{} : nonclient_insets(window.style, window.modal_frame);
    return {static_cast<int16_t>(rect.left + insets.left),
            static_cast<int16_t>(rect.top + insets.top)};
}

// A child at left 10 in a top-level window at left 100 with a sizing frame starts at 100 + 4 + 10
// = 114.
RECT screen_rect(const WindowManager& windows, const Window& window) {
    const Window* parent = windows.find(window.parent);
    POINT origin = parent ? client_origin(windows, *parent) : POINT{};
    return {static_cast<int16_t>(window.rect.left + origin.x),
            static_cast<int16_t>(window.rect.top + origin.y),
            static_cast<int16_t>(window.rect.right + origin.x),
            static_cast<int16_t>(window.rect.bottom + origin.y)};
}

HWND window_at(const WindowManager& windows, POINT point) {
    const Window* found = windows.find(windows.desktop());
    for (bool descended = true; descended;) {
        descended = false;
        // Tested before looking at the children, so a disabled or minimised window can itself be
        // the answer. The desktop is searched even when disabled.
        if (found->iconic() || (!found->enabled() && found->handle != windows.desktop())) {
            break;
        }
        // Children are in Z order, top first, so the first match is the uppermost one.
        for (HWND child : found->children) {
            const Window* candidate = windows.find(child);
            if (candidate->visible() && inside(screen_rect(windows, *candidate), point)) {
                found = candidate;
                descended = true;
                break;
            }
        }
    }
    return found->handle;
}

}  // namespace platform
