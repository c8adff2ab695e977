// The radio buttons that go together: the sibling controls from the nearest WS_GROUP control at
// or before the button up to the next WS_GROUP control, in the order they were created.
#pragma once

#include <vector>

#include "win16/types.h"

namespace platform {

std::vector<HWND> radio_group_of(HWND button);

}  // namespace platform
