/*
 * Connects the task and program-exit calls to the session's scheduler, while the current task's
 * number comes from current_task_id.
 */
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "win16/runtime.h"
#include "win16/task.h"

using platform::Session;

HTASK GetCurrentTask() { return HTASK(platform::current_task_id()); }

void Yield() { Session::current().scheduler().yield(); }

int rt_atexit(void (*handler)()) { return Session::current().scheduler().at_exit(handler); }

void rt_exit(int code) { Session::current().scheduler().exit(code); }

bool rt_exiting() { return Session::current().scheduler().exiting(); }
