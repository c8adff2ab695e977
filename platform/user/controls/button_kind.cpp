/*
 * Maps the kind bits of a button style to the engine's own kinds with one masked switch.
 */
#include "user/controls/button_kind.h"

#include "win16/controls.h"

namespace platform {

ButtonKind standard_button_kind(DWORD style) {
    // The mask drops other flags first; without it a check box with BS_LEFTTEXT would match no
    // case and turn into a push button.
    switch (style & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON:
            return ButtonKind::DefaultPush;
        case BS_CHECKBOX:
        case BS_3STATE:
            return ButtonKind::CheckBox;
        case BS_AUTOCHECKBOX:
        case BS_AUTO3STATE:
            return ButtonKind::AutoCheckBox;
        case BS_RADIOBUTTON:
            return ButtonKind::RadioButton;
        case BS_AUTORADIOBUTTON:
            return ButtonKind::AutoRadioButton;
        case BS_GROUPBOX:
            return ButtonKind::GroupBox;
        case BS_OWNERDRAW:
            return ButtonKind::OwnerDraw;
        default:
            return ButtonKind::Push;
    }
}

}  // namespace platform
