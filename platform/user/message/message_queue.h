// One task's queue: what was posted to it, the sends from other tasks it has yet to process, the
// sends it is processing now, and the quit indication.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/message.h"

namespace platform {

// A message sent by one task to another's window; the sender waits until it is done.
struct PendingSend {
    TaskId sender = 0;
    HWND hwnd;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    LRESULT result = 0;
    bool done = false;
};

struct MessageQueue {
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<PendingSend>> incoming;
    std::vector<std::shared_ptr<PendingSend>> replying;  // innermost last
    std::optional<int> quit_code;
    MSG last_retrieved;
    uint64_t armed_deadline = 0;  // the timer tick the task last asked to be woken at
};

}  // namespace platform
