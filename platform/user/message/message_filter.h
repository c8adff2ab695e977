// Which messages a retrieval asks for: one window or all of the task's, and a number range
// (0, 0 for every message).
#pragma once

#include "win16/message.h"

namespace platform {

struct MessageFilter {
    HWND hwnd;
    UINT first = 0;
    UINT last = 0;

    bool in_range(UINT message) const {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
    bool accepts(HWND target, UINT message) const {
        return (!hwnd || hwnd == target) && in_range(message);
    }
};

}  // namespace platform
