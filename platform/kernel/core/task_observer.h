// Subsystems that keep per-task state learn of task starts and ends through this interface.
#pragma once

#include "kernel/core/leak_report.h"

namespace platform {

class TaskObserver {
  public:
    virtual ~TaskObserver() = default;
    // Called on the parent's side before the child first runs; parent is 0 for a task the
    // session's driver started.
    virtual void task_started(TaskId /*task*/, TaskId /*parent*/) {}
    // Called on the ending task's thread while it still runs: release what it owns, and add to
    // the report whatever it failed to release itself.
    virtual void task_ended(TaskId /*task*/, std::vector<Leak>& /*leaks*/) {}
};

}  // namespace platform
