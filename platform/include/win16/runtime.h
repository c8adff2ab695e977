// The C run-time services a program uses, bound to its own task: the exit path and at-exit
// handlers. A program never reaches the host C library's versions of these.
#pragma once

// Registers a handler to run when the task exits (last registered, first run); 0 on success,
// -1 when the handler is null or the table of 32 is full.
int rt_atexit(void (*handler)());

// Ends the calling task with the exit code after running its at-exit handlers. Handlers may still
// exchange messages. Called again from inside a handler, it abandons that handler and the
// remaining handlers run; the first exit code stands.
[[noreturn]] void rt_exit(int code);

// True while the calling task runs its at-exit handlers.
bool rt_exiting();
