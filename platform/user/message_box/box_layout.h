// Where the parts of a windowed message box go in its client area: the text wraps at a fixed
// width, the icon sits left of it, the buttons are centred in a row below. The box's frame and
// caption are a dialog's (a dialog frame, a caption with the system menu box), drawn by the
// window's non-client painting; the client area is wide enough for the caption's text beside
// that box. Everything is measured in the system font, so a box always has the same geometry.
#pragma once

#include <optional>
#include <vector>

#include "user/message_box/message_boxes.h"
#include "win16/geometry.h"

namespace platform {

struct BoxButton {
    int id = 0;
    RECT rect;  // in the box's client coordinates
};

struct BoxLayout {
    int width = 0;  // of the client area
    int height = 0;
    std::optional<POINT> icon;  // top-left corner
    RECT text;
    std::vector<BoxButton> buttons;
};

// The button text, with "&" before the letter that chooses it where it has one.
std::string box_button_text(int id);
// `hdc` has the system font selected; it measures the text.
BoxLayout lay_out_message_box(const MessageBoxRecord& box, HDC hdc);

}  // namespace platform
