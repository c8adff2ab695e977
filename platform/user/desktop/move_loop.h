// The system's move loop (SC_MOVE, and the drag-move the system starts on a pressed caption or a
// dragged icon): while the left button is held, the window takes the mouse capture and follows
// each mouse message, one SetWindowPos per step, until the button comes up. The loop retrieves
// the task's messages itself and dispatches all the others, so the task's windows keep painting
// and a scripted drag can go on step by step. A minimised window is dragged as its class icon,
// read when the loop starts, and the log says which icon that was.
#pragma once

#include "win16/types.h"

namespace platform {

class Session;

void run_move_loop(Session& session, HWND hwnd);

}  // namespace platform
