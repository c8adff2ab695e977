// Hooks: procedures the system calls at fixed points, one chain per kind, newest first.
//
// The old calls (SetWindowsHook …) and the new ones (SetWindowsHookEx …) work on the same chains.
// A get-message hook runs in the task that retrieves a message, for every retrieval that removes
// it (GetMessage, and PeekMessage with PM_REMOVE), with the code HC_ACTION and the message record
// as the long parameter. While a journal-playback hook is installed, keyboard and mouse input come
// only from it; input from the hardware waits until it is gone.
#pragma once

#include "win16/types.h"

inline constexpr int WH_JOURNALRECORD = 0;
inline constexpr int WH_JOURNALPLAYBACK = 1;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;
inline constexpr int WH_SYSMSGFILTER = 6;
inline constexpr int WH_MOUSE = 7;

inline constexpr int HC_ACTION = 0;
inline constexpr int HC_GETNEXT = 1;     // playback: fill in the current event
inline constexpr int HC_SKIP = 2;        // playback: the current event was taken
inline constexpr int HC_SYSMODALON = 4;  // a system-modal message box opened
inline constexpr int HC_SYSMODALOFF = 5;

using HOOKPROC = LRESULT (*)(int code, WPARAM wparam, LPARAM lparam);

// The event a journal-playback hook hands out: a key message with the scan code in the high byte
// and the virtual key in the low byte of paramL, or a mouse message at (paramL, paramH).
struct EVENTMSG {
    UINT message = 0;
    UINT paramL = 0;
    UINT paramH = 0;
    DWORD time = 0;
};

// Returns the procedure of the hook that was first in the chain before, or null.
HOOKPROC SetWindowsHook(int kind, HOOKPROC procedure);
BOOL UnhookWindowsHook(int kind, HOOKPROC procedure);
// Calls the hook after the one now running; `next` is the value SetWindowsHook returned and is
// not needed to find it.
LRESULT DefHookProc(int code, WPARAM wparam, LPARAM lparam, HOOKPROC* next);

// 0 when the hook cannot be installed.
HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE instance, HTASK task);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the hook after `hook`; 0 when `hook` is 0 or no longer installed.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);
