// The custom-control library's look for its buttons: grey faces cut into the dialog with double
// bevels. Push buttons stand out with two rings of light and shade (the default one inside a
// black outline) and sink while pressed; check boxes are sunken squares with a heavy tick;
// radio buttons are sunken diamonds with a solid diamond inside when checked.
#pragma once

#include "user/controls/button_look.h"

namespace platform::bwcc {

class ChiselledLook final : public ButtonLook {
  public:
    void draw(const ButtonFace& face) const override;
};

}  // namespace platform::bwcc
