/*
 * Both calls return the tick count of the current session's own clock.
 */
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "win16/clock.h"

DWORD GetTickCount() {
    return platform::Session::current().service<platform::SessionClock>().ticks();
}

DWORD GetCurrentTime() {
    return GetTickCount();
}
