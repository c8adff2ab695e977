// The message box as a real window, for a session with a display: centred on the screen, drawn
// by itself, answered with the mouse (press and release on a button) or the keyboard (Enter or
// Space presses the focused button, which starts as the default one; Tab, Shift+Tab and the
// arrows move the focus; Esc answers Cancel, or OK in a box with only OK; a button's underlined
// letter, with or without Alt, presses it). Its task goes on dispatching its messages meanwhile.
#pragma once

#include "user/message_box/message_boxes.h"

namespace platform {

// A presenter for MessageBoxes. A box the driver opens (no task to wait in) takes its default.
int present_in_window(const MessageBoxRecord& box);

}  // namespace platform
