/*
 * Paints caption boxes from plain fills and one-pixel lines, in system colours read at each call.
 * Both painters lay down the face and the line that parts the box from the title, then the symbol
 * on top. The size boxes share one arrow routine.
 */
#include "user/frame/caption_boxes.h"

#include "user/controls/control_drawing.h"
#include "user/frame/frame_layout.h"
#include "win16/gdi_syscolors.h"

namespace platform {

namespace {

// The widest row of a four-row arrow is 3 + 1 + 3 = 7 pixels.
constexpr int arrow_rows = 4;

// A triangle of `rows` rows centred on x, one pixel wider on each side per row, pointing up from
// `top` or down from it.
void paint_arrow(HDC dc, int x, int top, int rows, bool up) {
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int row = 0; row < rows; ++row) {
        // For four rows pointing up `half` runs 0, 1, 2, 3, giving widths 1, 3, 5, 7; pointing
        // down it runs backwards.
        const int half = up ? row : rows - 1 - row;
        fill_with_color(dc, rect_from(x - half, top + row, x + half + 1, top + row + 1), ink);
    }
}

}  // namespace

void paint_system_box(HDC dc, const RECT& box) {
    fill_with_color(dc, box, GetSysColor(COLOR_BTNFACE));
    draw_line(dc, box.right - 1, box.top, box.right - 1, box.bottom,
              GetSysColor(COLOR_WINDOWFRAME));
    const int middle = (box.top + box.bottom) / 2;
    // The right margin is one more than the left because the dividing line takes the last column:
    // in a box from 0 to 20 the bar spans 4 to 15, centred in the 19 columns of face.
    const RECT bar = rect_from(box.left + 4, middle - 2, box.right - 5, middle + 1);
    fill_with_color(dc, bar, GetSysColor(COLOR_BTNHIGHLIGHT));
    frame_with_color(dc, bar, GetSysColor(COLOR_WINDOWFRAME));
}

void paint_size_box(HDC dc, const RECT& box, SizeBox kind) {
    draw_line(dc, box.left, box.top, box.left, box.bottom, GetSysColor(COLOR_WINDOWFRAME));
    const RECT face = rect_from(box.left + 1, box.top, box.right, box.bottom);
    fill_with_color(dc, face, GetSysColor(COLOR_BTNFACE));
    draw_edges(dc, face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
    const int x = (face.left + face.right) / 2;
    const int middle = (face.top + face.bottom) / 2;
    switch (kind) {
        case SizeBox::Minimize:
            paint_arrow(dc, x, middle - arrow_rows / 2, arrow_rows, false);
            break;
        case SizeBox::Maximize:
            paint_arrow(dc, x, middle - arrow_rows / 2, arrow_rows, true);
            break;
        case SizeBox::Restore:
            // Two arrows of three rows, with the rows `middle - 1` and `middle` left blank between
            // them.
            paint_arrow(dc, x, middle - arrow_rows, arrow_rows - 1, true);
            paint_arrow(dc, x, middle + 1, arrow_rows - 1, false);
            break;
    }
}

}  // namespace platform
