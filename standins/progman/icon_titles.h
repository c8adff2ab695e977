// The titles of minimised groups: drawn by the client window under each group's icon, since an
// icon covers only its own 32 x 32 pixels.
#pragma once

#include "win16.h"

namespace progman {

// Where the title of a minimised group stands, in its parent's client coordinates.
RECT icon_title_rect(HWND group);

// The client window's WM_PAINT.
void paint_icon_titles(HWND client);

}  // namespace progman
