/*
 * Builds a flat list of screen rectangles by walking from the window up its parent chain, taking
 * at each level the siblings that come earlier in the parent's child list. Hidden windows and
 * handles that no longer resolve add nothing. The rectangles may overlap or lie outside the
 * window, as nothing is clipped here.
 */
#include "user/paint/covering_windows.h"

#include "user/window/window_geometry.h"

namespace platform {

namespace {

void add_visible(const WindowManager& windows, std::span<const HWND> handles,
                 std::vector<RECT>& out) {
    for (HWND hwnd : handles) {
        const Window* window = windows.find(hwnd);
        if (window && window->visible()) {
            out.push_back(screen_rect(windows, *window));
        }
    }
}

// The siblings above the window in Z order.
std::span<const HWND> siblings_above(const WindowManager& windows, const Window& window) {
    const Window* parent = windows.find(window.parent);
    if (!parent) {
        return {};
    }
    const std::vector<HWND>& siblings = parent->children;
    auto self = std::ranges::find(siblings, window.handle);
    return {siblings.begin(), self};
}

}  // namespace

std::vector<RECT> windows_covering(const WindowManager& windows, const Window& window) {
    std::vector<RECT> covering;
    if (window.handle == windows.desktop()) {
        return covering;
    }
    if ((window.style & WS_CLIPCHILDREN) && !window.iconic()) {
        add_visible(windows, window.children, covering);
    }
    for (const Window* level = &window; level && level->handle != windows.desktop();
         level = windows.find(level->parent)) {
        // A child level without WS_CLIPSIBLINGS adds nothing itself, but the walk still goes on to
        // its parent, whose own style decides there.
        if (!level->is_child() || (level->style & WS_CLIPSIBLINGS)) {
            add_visible(windows, siblings_above(windows, *level), covering);
        }
    }
    return covering;
}

}  // namespace platform
