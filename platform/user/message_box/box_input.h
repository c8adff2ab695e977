// A windowed message box while it is up, and what the user's keys and clicks do to it: Enter or
// Space presses the focused button, which starts as the default one; Tab, Shift+Tab and the
// arrows move the focus; Esc answers Cancel, or OK in a box with only OK; a button's underlined
// letter presses it; a click is a press and a release on the same button.
#pragma once

#include "user/message_box/box_layout.h"
#include "user/message_box/box_painting.h"

namespace platform {

struct OpenBox {
    const MessageBoxRecord* box = nullptr;
    BoxLayout layout;
    BoxLook look;
    int answer = 0;  // 0 while the box waits
};

void press_box_key(HWND hwnd, OpenBox& open, WPARAM key);
void press_box_letter(HWND hwnd, OpenBox& open, char typed);
void press_box_mouse(HWND hwnd, OpenBox& open, LPARAM lparam);
void release_box_mouse(HWND hwnd, OpenBox& open, LPARAM lparam);
// Esc and closing the window.
void cancel_box(HWND hwnd, OpenBox& open);

}  // namespace platform
