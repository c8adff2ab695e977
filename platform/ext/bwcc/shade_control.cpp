#include "ext/bwcc/shade_control.h"

#include <algorithm>

#include "user/controls/control_canvas.h"
#include "user/controls/control_drawing.h"
#include "win16/input.h"

namespace platform::bwcc {

std::optional<LRESULT> ShadeControl::on_message(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_CREATE:
            // Below every sibling, so the box never covers the controls it frames for the mouse.
            SetWindowPos(hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        default:
            if (message >= WM_KEYDOWN && message <= WM_RBUTTONUP) {
                return 0;
            }
            return std::nullopt;
    }
}

// The inside of the box is left alone: the controls it groups are drawn there.
void ShadeControl::paint() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Paint);
    const RECT& client = canvas.client();
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shade = GetSysColor(COLOR_BTNSHADOW);
    if ((style() & 0x0F) != shade_horizontal_line) {
        // Lit from the top left: white on the top and left, dark grey on the bottom and right.
        draw_edges(canvas.dc(), client, light, shade, 1);
        return;
    }
    int groove = std::max(0, (client.bottom - 2) / 2);
    draw_line(canvas.dc(), 0, groove, client.right, groove, shade);
    draw_line(canvas.dc(), 0, groove + 1, client.right, groove + 1, light);
}

}  // namespace platform::bwcc
