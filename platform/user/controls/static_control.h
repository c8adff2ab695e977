// The "static" class: text (left, centred or right, word-wrapped, "&" underlining the mnemonic
// unless SS_NOPREFIX), an icon named by the text and loaded from the window's instance, and
// filled or framed rectangles in the frame, desktop and window colours.
#pragma once

#include "user/controls/control.h"

namespace platform {

class StaticControl final : public Control {
  public:
    StaticControl(HWND hwnd, const CREATESTRUCT& create);

  protected:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT dialog_code() const override { return DLGC_STATIC; }

  private:
    DWORD kind() const { return style() & 0x0F; }
    void load_icon(LPCSTR name);
    void paint();
    void paint_text(HDC dc, const RECT& client);

    HICON icon_;
};

}  // namespace platform
