// The standard items of a system menu.
#pragma once

#include <vector>

#include "user/menu/menu.h"

namespace platform {

// A child window's menu closes with Ctrl+F4 and offers the next window instead of the task list.
std::vector<MenuItem> standard_system_items(bool child);

}  // namespace platform
