// Which windows cover a window where it would draw, so that its device contexts leave them
// alone: every visible top-level window above its top-level window (top-level windows always
// clip each other); for a window with WS_CLIPSIBLINGS, and each parent of it that has the style,
// the visible siblings above it; and with WS_CLIPCHILDREN, its own visible children. The
// desktop's context is the whole screen, covered by nothing. The platform's dialogs and controls
// set neither style, so controls draw over their siblings as they always have.
#pragma once

#include <vector>

#include "user/window/window_manager.h"

namespace platform {

// In screen coordinates.
std::vector<RECT> windows_covering(const WindowManager& windows, const Window& window);

}  // namespace platform
