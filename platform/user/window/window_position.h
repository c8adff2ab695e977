// Moving, sizing, restacking, showing and hiding windows, and telling them about it.
//
// Every such change (SetWindowPos, MoveWindow, ShowWindow, BringWindowToTop, activation) is
// announced with WM_WINDOWPOSCHANGING, whose WINDOWPOS the procedure may change (the change then
// follows it), and reported with WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and
// WM_SIZE. Both carry SWP_NOMOVE, SWP_NOSIZE and SWP_NOZORDER for what does not change, and no
// SWP_SHOWWINDOW/SWP_HIDEWINDOW for a window that is already so; WM_WINDOWPOSCHANGED is not sent
// when nothing changed at all.
#pragma once

#include "win16/window.h"

namespace platform {

class Session;

bool set_window_pos(Session& session, HWND hwnd, HWND insert_after, int x, int y, int width,
                    int height, UINT flags);

// The change as `pos` asks for it. `state_changed`: the window was just minimised, maximised or
// restored, so it is reported as moved and sized even where its rectangle stayed the same.
bool change_window_pos(Session& session, WINDOWPOS pos, bool state_changed);

// WM_MOVE and WM_SIZE for a reported change, the size kind from the window's state.
void notify_placement(Session& session, const WINDOWPOS& pos);

}  // namespace platform
