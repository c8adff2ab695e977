// Device contexts: the screen's, memory contexts over bitmaps, and their drawing state.
#pragma once

#include "win16/gdi_types.h"

// The screen's context for hwnd 0; window contexts come with windows.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// A memory context in the format of hdc (of the screen when hdc is 0), holding a 1×1
// monochrome bitmap until one is selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Saves the context's objects, clip and modes; the depth of its stack of saved states, 0 on
// failure. Saved objects count as selected until their state is restored or dropped.
int SaveDC(HDC hdc);
// Level n > 0 returns to the state saved as n, n < 0 to the state saved −n saves ago; later
// states are dropped.
BOOL RestoreDC(HDC hdc, int level);

// Pens, brushes, fonts and bitmaps: the object it replaces, 0 on failure. Regions: as
// SelectClipRgn.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Copies the region as the context's clip region (0 removes it); the region type or ERROR.
int SelectClipRgn(HDC hdc, HRGN region);

inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;

// Setters return the previous value (0 or CLR_INVALID for a bad context or value).
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
