// The message box as a real window, for a session with a display: centred on the screen, drawn
// by itself, answered with the mouse or the keyboard (box_input.h). Its task goes on dispatching
// its messages meanwhile.
#pragma once

#include "user/message_box/message_boxes.h"

namespace platform {

// A presenter for MessageBoxes. A box the driver opens (no task to wait in) takes its default.
int present_in_window(const MessageBoxRecord& box);

}  // namespace platform
