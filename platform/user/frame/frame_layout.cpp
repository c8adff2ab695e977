/*
 * Computes a window's frame, client area and caption from its size, style and nonclient insets.
 * frame_layout sets the outer and client rectangles first, then cuts the caption out of the top
 * inset and has place_boxes divide it. Parts a window lacks stay empty optionals, which callers
 * must test before use.
 */
#include "user/frame/frame_layout.h"

#include <algorithm>

namespace platform {

namespace {

// The system box at the caption's left end; the maximise box at its right end and the minimise
// box before it. Each is SM_CXSIZE wide and stops above the caption's bottom line.
void place_boxes(FrameLayout& layout, DWORD style) {
    const RECT& caption = *layout.caption;
    const int width = system_metric(SM_CXSIZE);
    const int bottom = caption.bottom - 1;
    int left = caption.left;
    int right = caption.right;
    if (style & WS_SYSMENU) {
        // Each box placed narrows what is left. With a caption from 4 to 196 and boxes 18 wide,
        // the system box takes 4 to 22, maximise 178 to 196, minimise 160 to 178, and the title 22
        // to 160.
        layout.system_box = rect_from(left, caption.top, left + width, bottom);
        left += width;
    }
    if (style & WS_MAXIMIZEBOX) {
        layout.maximize_box = rect_from(right - width, caption.top, right, bottom);
        right -= width;
    }
    if (style & WS_MINIMIZEBOX) {
        layout.minimize_box = rect_from(right - width, caption.top, right, bottom);
        right -= width;
    }
    // In a caption too narrow for its boxes the title gets zero width instead of a right edge left
    // of its left one.
    layout.title = rect_from(left, caption.top, std::max(left, right), bottom);
}

}  // namespace

FrameLayout frame_layout(const Window& window) {
    FrameLayout layout;
    const int width = window.rect.right - window.rect.left;
    const int height = window.rect.bottom - window.rect.top;
    layout.outer = rect_from(0, 0, width, height);
    // An icon keeps the default kind None and no caption.
    if (window.iconic()) {
        layout.client = layout.outer;
        return layout;
    }
    layout.kind = frame_kind(window.style, window.modal_frame);
    const RECT insets = nonclient_insets(window.style, window.modal_frame);
    layout.thickness_x = insets.left;
    // The bottom inset gives the frame's height because the top one also includes the caption.
    layout.thickness_y = insets.bottom;
    layout.client =
        rect_from(insets.left, insets.top, std::max<int>(insets.left, width - insets.right),
                  std::max<int>(insets.top, height - insets.bottom));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a border alone is no
    // caption.
    if ((window.style & WS_CAPTION) == WS_CAPTION) {
        layout.caption = rect_from(insets.left, insets.bottom, width - insets.right, insets.top);
        place_boxes(layout, window.style);
    }
    return layout;
}

RECT rect_from(int left, int top, int right, int bottom) {
    // An edge keeps its value only within −32768 to 32767.
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

bool contains_point(const RECT& rect, POINT point) {
    // Right and bottom edges are outside, so adjoining rectangles share no point and an empty one
    // holds none.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

}  // namespace platform
