// Device-independent bitmaps: conversion to and from device bitmaps, and drawing them.
#pragma once

#include "win16/gdi_types.h"

// 40 bytes, the layout of the information header in BMP files.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // > 0: bottom row first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;  // when not 0, the size of the caller's pixel block
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// Followed in memory by the rest of the colour table.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// 12 bytes: the older header, followed by a table of RGB triples.
struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr UINT DIB_RGB_COLORS = 0;  // the table holds colours
inline constexpr UINT DIB_PAL_COLORS = 1;  // the table holds WORD indices into hdc's palette

// `info` is a BITMAPINFO or a BITMAPCOREINFO, told apart by the header size. 1, 4, 8 and 24 bits
// per pixel, rows padded to 4 bytes; compressed DIBs are refused. A non-zero biSizeImage bounds
// what is read: rows beyond it are left alone. The bitmap must not be selected into a context.
// The number of rows set, 0 on failure.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start_row, UINT rows, const void* bits,
              const BITMAPINFO* info, UINT color_use);

// Fills the caller's 40-byte header (from its width, height and bit count: 1, 4, 8 or 24), the
// colour table (black and white; the 16 standard colours; the hardware palette) and, when bits
// is not null, the rows start_row … start_row + rows − 1 with each pixel's nearest table colour.
// The number of rows copied (the bitmap's height when bits is null), 0 on failure, in
// particular while the bitmap is selected into a context.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start_row, UINT rows, void* bits, BITMAPINFO* info,
              UINT color_use);

// Draws the DIB's source rectangle (y measured from the bottom row of a bottom-up DIB) into the
// destination rectangle, stretched like StretchBlt; the rows drawn, 0 on failure.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int source_x, int source_y,
                  int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                  UINT color_use, DWORD rop);
