// How a button is drawn: the state a face is drawn in, and the looks that draw faces (the
// system's flat one here; the custom-control library brings a chiselled one). A button's
// behaviour does not depend on its look.
#pragma once

#include <string_view>

#include "user/controls/button_kind.h"
#include "win16/controls.h"

namespace platform {

struct ButtonFace {
    HWND hwnd;
    HDC dc;
    RECT rect;
    ButtonKind kind = ButtonKind::Push;
    std::string_view text;
    int check = BST_UNCHECKED;
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
    bool text_left = false;  // BS_LEFTTEXT: the box or circle right of the text
};

class ButtonLook {
  public:
    virtual ~ButtonLook() = default;
    virtual void draw(const ButtonFace& face) const = 0;
};

// What sets one button class apart from another: its look and how its style picks the kind.
struct ButtonFlavor {
    const ButtonLook& look;
    ButtonKind (*kind_of)(DWORD style);
};

}  // namespace platform
