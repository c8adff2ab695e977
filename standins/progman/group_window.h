// The "PMGroup" window procedure: a group's items drawn as icons with their titles, started by a
// double click; minimised, restored, moved and painted as an icon by the default procedure.
#pragma once

#include "win16.h"

namespace progman {

LRESULT group_window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Where item `index` of a group is drawn in the group's client area.
RECT item_cell(int index, int client_width);

}  // namespace progman
