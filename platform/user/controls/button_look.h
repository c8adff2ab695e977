// How a button is drawn: the kinds of button, the state a face is drawn in, and the looks that
// draw faces (the system's flat one here; the custom-control library brings a chiselled one).
// A button's behaviour does not depend on its look.
#pragma once

#include <string_view>

#include "win16/controls.h"

namespace platform {

enum class ButtonKind : uint8_t {
    Push,
    DefaultPush,
    CheckBox,
    AutoCheckBox,
    RadioButton,
    AutoRadioButton,
    GroupBox,
    OwnerDraw,
};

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

// The "button" class's reading of the BS_ kinds; unknown kinds are push buttons, three-state
// boxes are two-state check boxes.
ButtonKind standard_button_kind(DWORD style);

}  // namespace platform
