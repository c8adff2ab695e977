// Timers: WM_TIMER on the session clock, to a window or to a callback.
#pragma once

#include "win16/types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// With a window, `id` names the timer and is returned; without one, the system picks the id.
// 0 when the timer cannot be made.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);
