// What a window leaves uncovered when it is hidden, destroyed, moved or made smaller: the
// windows beneath it repaint there (erasing first), frames included where the area reaches them
// and children where they lie, and so does the parent's client area (with all its children there
// when it does not clip them); bare desktop is painted with the desktop's background at once.
#pragma once

#include <vector>

#include "user/window/window_manager.h"

namespace platform {

class Session;

// Where a window lay: its parent, the siblings under it (top first) and the screen areas it
// uncovers.
struct Uncovering {
    HWND parent;
    std::vector<HWND> beneath;
    std::vector<RECT> areas;
};

// The whole of a visible window's place, taken before the window goes; no areas for a hidden
// one.
Uncovering place_of(const WindowManager& windows, const Window& window);
// The same with only the given areas (screen coordinates).
Uncovering part_of_place(const WindowManager& windows, const Window& window,
                         std::vector<RECT> areas);

void expose(Session& session, const Uncovering& uncovering);

}  // namespace platform
