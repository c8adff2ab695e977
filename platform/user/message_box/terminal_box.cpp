/*
 * Writes a message box to a stream as text and answers at once with the style's default button,
 * waiting for no input.
 */
#include "user/message_box/terminal_box.h"

#include <iostream>

#include "user/message_box/box_buttons.h"

namespace platform {

void print_message_box(std::ostream& out, const MessageBoxRecord& box) {
    int chosen = default_button_of(box.style);
    out << box.shown_caption << '\n' << box.text << '\n';
    // Empty before the first button and two spaces afterwards, so a Yes/No box prints "[Yes]  No"
    // with nothing trailing.
    const char* separator = "";
    for (int id : buttons_of(box.style)) {
        out << separator;
        if (id == chosen) {
            out << '[' << button_label(id) << ']';
        } else {
            out << button_label(id);
        }
        separator = "  ";
    }
    out << '\n';
}

int present_on_terminal(const MessageBoxRecord& box) {
    print_message_box(std::cerr, box);
    return default_button_of(box.style);
}

}  // namespace platform
