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

// Where the box or circle of a check box or radio button goes, and where its text goes.
struct MarkLayout {
    RECT mark;
    RECT text;
};
MarkLayout lay_out_mark(const ButtonFace& face, int mark_size);

// The label in the rectangle with the face's text colour (grey when disabled) and, when focused,
// the dotted frame around it.
void draw_button_label(const ButtonFace& face, const RECT& area, UINT format);

}  // namespace platform
