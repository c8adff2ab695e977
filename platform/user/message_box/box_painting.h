// Drawing a windowed message box: frame, caption strip, icon, text and buttons, the focused
// button with a heavier frame and a pressed one inverted.
#pragma once

#include <optional>

#include "user/message_box/box_layout.h"

namespace platform {

struct BoxLook {
    size_t focus = 0;               // the button Enter presses
    std::optional<size_t> pressed;  // the button the mouse holds down
};

void paint_message_box(HDC hdc, const MessageBoxRecord& box, const BoxLayout& layout,
                       const BoxLook& look);

}  // namespace platform
