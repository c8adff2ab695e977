// Runs a session at a person's pace: tasks run, the launcher sleeps while they wait for time to
// pass, until the caller's condition holds.
#pragma once

#include <functional>
#include <string_view>

#include "kernel/core/scheduler.h"

namespace launcher {

// True once `done` holds; false (after a report on stderr naming `what`) when the session came
// to rest first, so that nothing could ever make `done` true.
bool run_until_done(platform::Scheduler& scheduler, const std::function<bool()>& done,
                    std::string_view what);

}  // namespace launcher
