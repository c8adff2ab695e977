/*
 * Draws the basic shapes of controls and fills their backgrounds. The helpers that need a brush or
 * pen of their own create it and delete it before returning, so callers have nothing to free.
 */
#include "user/controls/control_drawing.h"

#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/window.h"

namespace platform {

void fill_with_color(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void frame_with_color(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void draw_line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    // The pen must leave the context before it is deleted, as a pen still selected can't be
    // properly freed.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void draw_focus_frame(HDC dc, const RECT& rect) {
    COLORREF color = GetTextColor(dc);
    // Every second pixel is set: from 0 to 5, x takes 0, 2 and 4.
    for (int x = rect.left; x < rect.right; x += 2) {
        SetPixel(dc, x, rect.top, color);
        SetPixel(dc, x, rect.bottom - 1, color);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        SetPixel(dc, rect.left, y, color);
        SetPixel(dc, rect.right - 1, y, color);
    }
}

void draw_edges(HDC dc, const RECT& rect, COLORREF light, COLORREF dark, int width) {
    for (int i = 0; i < width; ++i) {
        RECT edge = inset(rect, i);
        // LineTo leaves out its end point, which settles the corners. In a 10 by 10 rectangle at
        // the origin the top line stops at x = 8, and the last line runs from 9 down to 0, so the
        // top right and bottom left corners end up dark.
        draw_line(dc, edge.left, edge.bottom - 1, edge.left, edge.top, light);
        draw_line(dc, edge.left, edge.top, edge.right - 1, edge.top, light);
        draw_line(dc, edge.right - 1, edge.top, edge.right - 1, edge.bottom - 1, dark);
        draw_line(dc, edge.right - 1, edge.bottom - 1, edge.left - 1, edge.bottom - 1, dark);
    }
}

RECT inset(const RECT& rect, int by) {
    return {static_cast<int16_t>(rect.left + by), static_cast<int16_t>(rect.top + by),
            static_cast<int16_t>(rect.right - by), static_cast<int16_t>(rect.bottom - by)};
}

void fill_control_background(HWND hwnd, HDC dc, WORD kind, const RECT& rect, int color_index) {
    // These colours are set before the parent is asked, so it can replace them while handling
    // WM_CTLCOLOR.
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(color_index));
    LRESULT answer = SendMessage(GetParent(hwnd), WM_CTLCOLOR, static_cast<WPARAM>(dc.value()),
                                 MAKELPARAM(hwnd.value(), kind));
    HBRUSH parent_brush(static_cast<uint16_t>(answer));
    if (parent_brush) {
        FillRect(dc, &rect, parent_brush);
    } else {
        fill_with_color(dc, rect, GetSysColor(color_index));
    }
    // Set last, so it holds whatever mode the parent chose.
    SetBkMode(dc, TRANSPARENT);
}

}  // namespace platform
