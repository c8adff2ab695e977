/*
 * Appends each call with the current task's id, in call order.
 */
#include "kernel/memory/segment_call_log.h"

#include "kernel/core/scheduler.h"

namespace platform {

void SegmentCallLog::record(SegmentCall call, UINT argument) {
    calls_.push_back({current_task_id(), call, argument});
}

}  // namespace platform
