/*
 * Opens a device context with the control's font and closes it by the route it was opened.
 */
#include "user/controls/control_canvas.h"

#include "win16/gdi_dc.h"
#include "win16/window.h"

namespace platform {

ControlCanvas::ControlCanvas(HWND hwnd, HFONT font, Source source) : hwnd_(hwnd), source_(source) {
    dc_ = source == Source::Paint ? BeginPaint(hwnd, &paint_) : GetDC(hwnd);
    if (font) {
        previous_font_ = SelectObject(dc_, font);
    }
    GetClientRect(hwnd, &client_);
}

ControlCanvas::~ControlCanvas() {
    // The old font goes back before the context is given up, so the control's font isn't left
    // selected in it.
    if (previous_font_) {
        SelectObject(dc_, previous_font_);
    }
    if (source_ == Source::Paint) {
        EndPaint(hwnd_, &paint_);
    } else {
        ReleaseDC(hwnd_, dc_);
    }
}

int ControlCanvas::text_width(std::string_view text) const {
    // The width is the low word: 0x00100028 means 40 wide and 16 high.
    return text.empty() ? 0
                        : LOWORD(GetTextExtent(dc_, text.data(), static_cast<int>(text.size())));
}

int ControlCanvas::line_height() const {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc_, &metrics);
    return metrics.tmHeight;
}

}  // namespace platform
