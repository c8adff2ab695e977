// The window tree as text, for test failures: every window under the desktop, children indented
// under their parent in Z order, with handle, class, text, task, place and state.
#pragma once

#include <string>

namespace platform {

class WindowManager;

std::string dump_window_tree(const WindowManager& windows);

}  // namespace platform
