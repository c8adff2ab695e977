// Showing, hiding, minimising, maximising and restoring windows (ShowWindow's commands).
//
// "Show" commands (SW_SHOW, SW_SHOWNA) keep a minimised or maximised window so; SW_SHOWNORMAL,
// SW_RESTORE and SW_SHOWNOACTIVATE put it back where it was. A minimised window occupies its icon
// rectangle in the next free slot along the bottom of its parent. Every change of visibility or
// state invalidates the window so that it repaints, as an icon if it is minimised.
#pragma once

#include "win16/window.h"

namespace platform {

class Session;

// Whether the window was visible before; FALSE for a command that does not exist.
bool show_window(Session& session, HWND hwnd, int command);

}  // namespace platform
