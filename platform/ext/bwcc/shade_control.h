// "BorShade": a passive decoration, moved and sized like any window. Style 2 is a horizontal
// groove across the middle of the control (a grey line over a light one); every other style is
// a raised box around it: a white line on its top and left and a dark grey one on its bottom
// and right, chiselled into the library's grey dialog face. It
// takes no input: it lies below its siblings, mouse hits pass through it (HTTRANSPARENT), and
// it never has the focus.
#pragma once

#include "user/controls/control.h"

namespace platform::bwcc {

inline constexpr DWORD shade_horizontal_line = 2;

class ShadeControl final : public Control {
  public:
    ShadeControl(HWND hwnd, const CREATESTRUCT&) : Control(hwnd) {}

  protected:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT dialog_code() const override { return DLGC_STATIC; }

  private:
    void paint();
};

}  // namespace platform::bwcc
