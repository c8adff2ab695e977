// Moving, sizing and restacking windows (SetWindowPos), and telling them about it.
#pragma once

#include "win16/window.h"

namespace platform {

class Session;

bool set_window_pos(Session& session, HWND hwnd, HWND insert_after, int x, int y, int width,
                    int height, UINT flags);

// Sends WM_MOVE and/or WM_SIZE (of the given kind) with the window's current client geometry.
void notify_placement(Session& session, HWND hwnd, bool moved, bool sized, WPARAM size_kind);

}  // namespace platform
