// A message box for a session with no display: printed on a stream, answered with its default.
#pragma once

#include <ostream>

#include "user/message_box/message_boxes.h"

namespace platform {

// Caption, text, then the buttons with the default one in brackets.
void print_message_box(std::ostream& out, const MessageBoxRecord& box);
int present_on_terminal(const MessageBoxRecord& box);

}  // namespace platform
