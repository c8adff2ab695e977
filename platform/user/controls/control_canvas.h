// A device context for drawing a control, with the control's font selected (the context's own
// font when the control has none): the paint context inside WM_PAINT, or the window's context
// for drawing at once and for measuring text.
#pragma once

#include <string_view>

#include "win16/gdi_text.h"
#include "win16/paint.h"

namespace platform {

class ControlCanvas {
  public:
    enum class Source : uint8_t { Paint, Window };

    ControlCanvas(HWND hwnd, HFONT font, Source source);
    ~ControlCanvas();
    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    HDC dc() const { return dc_; }
    const RECT& client() const { return client_; }
    int text_width(std::string_view text) const;
    int line_height() const;

  private:
    HWND hwnd_;
    Source source_;
    PAINTSTRUCT paint_;
    HDC dc_;
    HGDIOBJ previous_font_;
    RECT client_;
};

}  // namespace platform
