/*
 * Passes timer requests straight to the session's timer set, which decides the result.
 */
#include "user/api/user_services.h"
#include "win16/timer.h"

using namespace platform::user_api;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc) {
    return timers().set(hwnd, id, elapse_ms, proc);
}

BOOL KillTimer(HWND hwnd, UINT id) {
    return timers().kill(hwnd, id) ? TRUE : FALSE;
}
