// The system's buttons: grey push buttons with a black outline (two pixels for the default
// button) and a raised edge that sinks while pressed; square check boxes crossed when checked;
// round radio buttons with a dot; group boxes framed with the text set into the top line.
#pragma once

#include "user/controls/button_look.h"

namespace platform {

class StandardButtonLook final : public ButtonLook {
  public:
    void draw(const ButtonFace& face) const override;
};

const ButtonFlavor& standard_button_flavor();

}  // namespace platform
