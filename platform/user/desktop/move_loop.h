// The system's move loop (SC_MOVE and the drag-move the system starts on a dragged icon): the
// window follows the mouse events already queued until the left button is released or the queued
// mouse input runs out, so a scripted drag completes inside the call. A minimised window is
// dragged as its class icon, read when the loop starts, and the log says which icon that was.
#pragma once

#include "win16/types.h"

namespace platform {

class Session;

inline constexpr WPARAM SC_DRAGMOVE = 0xF012;

void run_move_loop(Session& session, HWND hwnd);

}  // namespace platform
