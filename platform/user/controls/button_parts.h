// Pieces every button look draws the same way: where a check box's or radio button's mark and
// text go, and the label with its focus frame.
#pragma once

#include "user/controls/button_look.h"

namespace platform {

// Where the box or circle of a check box or radio button goes, and where its text goes.
struct MarkLayout {
    RECT mark;
    RECT text;
};
MarkLayout lay_out_mark(const ButtonFace& face, int mark_size);

// The label in the rectangle in the context's text colour and, when the face is focused, the
// dotted frame around it.
void draw_button_label(const ButtonFace& face, const RECT& area, UINT format);

}  // namespace platform
