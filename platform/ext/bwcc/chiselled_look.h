// The custom-control library's look for its buttons: grey faces cut into the grey dialog with
// white highlights and dark grey shadows. Push buttons stand out with two rings of light and
// shade inside a black outline (two rings of it on the default button), sink while pressed,
// and carry their glyph (button_glyphs.h) left of the text; check boxes are sunken squares
// with a heavy tick; radio buttons are sunken diamonds with a solid diamond inside when checked.
#pragma once

#include "user/controls/button_look.h"

namespace platform::bwcc {

class ChiselledLook final : public ButtonLook {
  public:
    void draw(const ButtonFace& face) const override;
};

}  // namespace platform::bwcc
