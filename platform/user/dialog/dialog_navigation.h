// The order of a dialog's controls (the template's order) and moving through it: tab stops,
// groups, ids.
#pragma once

#include <vector>

#include "win16/types.h"

namespace platform {

// The dialog's direct children in template order.
std::vector<HWND> dialog_controls(HWND dialog);
// The first control with the id; ids are compared as the 16-bit numbers they are stored as.
HWND control_with_id(HWND dialog, int id);
// The next (or previous) visible, enabled WS_TABSTOP control after `from`, wrapping around;
// from the start (or the end) when `from` is not a control. `from` itself when it is the only
// one, 0 when there is none.
HWND next_tab_stop(HWND dialog, HWND from, bool previous);
// The same within `from`'s group: the controls from a WS_GROUP control up to the next one.
HWND next_in_group(HWND dialog, HWND from, bool previous);

}  // namespace platform
