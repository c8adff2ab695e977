// Lines, shapes and pixels drawn with the context's pen and brush.
#pragma once

#include "win16/gdi_types.h"

// The colour set, or -1 (all bits) when the point is clipped. Not affected by the draw mode.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// The colour shown at the point, CLR_INVALID outside the clip.
COLORREF GetPixel(HDC hdc, int x, int y);

// The previous current position, packed as x in the low word and y in the high word.
DWORD MoveTo(HDC hdc, int x, int y);
DWORD GetCurrentPosition(HDC hdc);
// Draws from the current position up to, not including, (x, y), which becomes current.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);

// Boxes cover left..right−1 × top..bottom−1; corners may come in either order.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// A rectangle with corners rounded by quarters of a corner_width × corner_height ellipse.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int corner_width,
               int corner_height);
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
int SetPolyFillMode(HDC hdc, int mode);
BOOL Polygon(HDC hdc, const POINT* points, int count);

// Fill left..right−1 × top..bottom−1 with the brush, ignoring the draw mode; nothing when
// right ≤ left or bottom ≤ top.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
