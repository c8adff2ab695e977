// The kinds of button the engine knows, and how the "button" class's BS_ style picks one.
#pragma once

#include "win16/types.h"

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

// The "button" class's reading of the BS_ kinds; unknown kinds are push buttons, three-state
// boxes are two-state check boxes.
ButtonKind standard_button_kind(DWORD style);

}  // namespace platform
