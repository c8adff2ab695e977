// Pens, brushes and bitmaps, the stock objects, and object lifetime.
#pragma once

#include "win16/gdi_types.h"

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int DEFAULT_PALETTE = 15;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;

// 0 for an id without a stock object.
HGDIOBJ GetStockObject(int id);
// FALSE for a bad handle and for an object selected into a context; TRUE (and nothing done) for
// a stock object.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (BITMAP, LOGPEN, LOGBRUSH, or the WORD entry count of a
// palette), at most `size` bytes; the number of bytes copied, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);

// A width of 0 is one pixel; styles other than PS_SOLID and PS_NULL draw solid.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// A bitmap in the format of hdc's surface (the screen's when hdc is 0); 0×0 gives a 1×1
// monochrome bitmap. Contents start black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Planes × bits per pixel of 1, 4, 8 or 24; bits (rows padded to 16 bits) may be null.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
