/*
 * Works out where a mark and its text go, and draws a label with its focus frame. Both work on
 * copies of rectangles, so the caller's stay unchanged.
 */
#include "user/controls/button_parts.h"

#include "user/controls/control_drawing.h"
#include "win16/gdi_text.h"

namespace platform {

namespace {

constexpr int mark_gap = 4;

}  // namespace

MarkLayout lay_out_mark(const ButtonFace& face, int size) {
    const RECT& rect = face.rect;
    // Centres the mark vertically. For a rectangle 100 by 20 at the origin and size 13, top is 3;
    // the mark spans 0 to 13 and the text starts at 17, or with text_left 87 to 100 with the text
    // ending at 83.
    int top = rect.top + (rect.bottom - rect.top - size) / 2;
    int mark_left = face.text_left ? rect.right - size : rect.left;
    RECT mark{static_cast<int16_t>(mark_left), static_cast<int16_t>(top),
              static_cast<int16_t>(mark_left + size), static_cast<int16_t>(top + size)};
    RECT text = rect;
    if (face.text_left) {
        text.right = static_cast<int16_t>(mark.left - mark_gap);
    } else {
        text.left = static_cast<int16_t>(mark.right + mark_gap);
    }
    return {mark, text};
}

void draw_button_label(const ButtonFace& face, const RECT& area, UINT format) {
    HDC dc = face.dc;
    RECT drawn = area;
    DrawText(dc, face.text.data(), static_cast<int>(face.text.size()), &drawn, format);
    if (!face.focused) {
        return;
    }
    RECT extent = area;
    // DT_CALCRECT measures without drawing, so the frame can hug the text.
    DrawText(dc, face.text.data(), static_cast<int>(face.text.size()), &extent,
             format | DT_CALCRECT);
    int width = extent.right - extent.left;
    int height = extent.bottom - extent.top;
    int left = area.left;
    if (format & DT_CENTER) {
        left = area.left + (area.right - area.left - width) / 2;
    } else if (format & DT_RIGHT) {
        left = area.right - width;
    }
    int top = area.top + (area.bottom - area.top - height) / 2;
    // Text 40 wide centred in an area from 0 to 100 starts at 30, so the frame runs from 29 to 71.
    RECT around{static_cast<int16_t>(left - 1), static_cast<int16_t>(top - 1),
                static_cast<int16_t>(left + width + 1), static_cast<int16_t>(top + height + 1)};
    draw_focus_frame(dc, around);
}

}  // namespace platform
