// A window's whole text, however long.
#pragma once

#include <string>

#include "win16/types.h"

namespace platform {

std::string window_text(HWND hwnd);

}  // namespace platform
