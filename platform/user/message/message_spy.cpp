/*
 * Appends an event with the current task's id to the records, but only while recording is on.
 */
#include "user/message/message_spy.h"

#include "kernel/core/scheduler.h"

namespace platform {

void MessageSpy::record(SpyEvent event, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (recording_) {
        records_.push_back({event, current_task_id(), hwnd, message, wparam, lparam});
    }
}

}  // namespace platform
