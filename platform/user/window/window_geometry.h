// Where windows are: window and client rectangles in client and screen coordinates, and which
// window is at a screen point.
#pragma once

#include "user/window/window.h"
#include "user/window/window_manager.h"

namespace platform {

// The client area in its own coordinates; a minimised window's client area is its icon.
RECT client_area(const Window& window);
// The client area's top-left corner in screen coordinates.
POINT client_origin(const WindowManager& windows, const Window& window);
RECT screen_rect(const WindowManager& windows, const Window& window);

// The deepest visible window at the screen point; hidden windows and whatever lies inside a
// disabled or minimised window are skipped. Bare desktop gives the desktop window.
HWND window_at(const WindowManager& windows, POINT point);

}  // namespace platform
