// Drawing steps the controls share: filling and framing in system colours, lines, the dotted
// focus frame, 3-D edges and the WM_CTLCOLOR background.
#pragma once

#include "win16/controls.h"
#include "win16/gdi_syscolors.h"

namespace platform {

void fill_with_color(HDC dc, const RECT& rect, COLORREF color);
void frame_with_color(HDC dc, const RECT& rect, COLORREF color);
// From (x1, y1) up to, not including, (x2, y2).
void draw_line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);
// Every other pixel of the rectangle's edge, in the text colour.
void draw_focus_frame(HDC dc, const RECT& rect);
// `width` pixels of `light` along the top and left edges and `dark` along the bottom and right.
void draw_edges(HDC dc, const RECT& rect, COLORREF light, COLORREF dark, int width);
RECT inset(const RECT& rect, int by);

// Sets the context's text colour (grey when disabled) and background colour, lets the parent
// change them and the brush with WM_CTLCOLOR, and fills the rectangle.
void fill_control_background(HWND hwnd, HDC dc, WORD kind, const RECT& rect, int color_index);

}  // namespace platform
