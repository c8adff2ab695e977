/*
 * Writes one line per window by walking down from each top-level window, a parent before its
 * children. It only reads the window manager, so a dump does not disturb the state under test.
 */
#include "user/harness/window_tree_dump.h"

#include <sstream>

#include "user/window/window_manager.h"

namespace platform {

namespace {

void dump(const WindowManager& windows, HWND hwnd, int depth, std::ostringstream& out) {
    const Window* window = windows.find(hwnd);
    // A handle that no longer names a window is left out, along with anything below it.
    if (!window) {
        return;
    }
    // Two spaces per level: a grandchild of a top-level window starts after four.
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << hwnd.value() << ' '
        << window->window_class->name << " \"" << window->text << "\" task " << window->task << " ("
        << window->rect.left << ',' << window->rect.top << ")-(" << window->rect.right << ','
        << window->rect.bottom << ')';
    // The owner and the disabled and minimised marks appear only where they apply, while visible
    // or hidden is always given.
    if (window->owner) {
        out << " owner " << window->owner.value();
    }
    out << (window->visible() ? " visible" : " hidden");
    if (!window->enabled()) {
        out << " disabled";
    }
    if (window->iconic()) {
        out << " minimised";
    }
    out << '\n';
    for (HWND child : window->children) {
        dump(windows, child, depth + 1, out);
    }
}

}  // namespace

std::string dump_window_tree(const WindowManager& windows) {
    std::ostringstream out;
    for (HWND top : windows.top_level()) {
        dump(windows, top, 0, out);
    }
    return out.str();
}

}  // namespace platform
