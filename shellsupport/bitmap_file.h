// What LOADBITMAPFILE and SAVEBITMAPFILE share: the BMP file header and whole-block transfers.
#pragma once

#include "win16.h"

// The 14 bytes in front of every BMP file, as they lie in the file.
#pragma pack(push, 1)
typedef struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

inline constexpr WORD BITMAP_FILE_TYPE = 0x4D42;  // "BM"

// The bytes in one row of pixels: rows are padded to whole 32-bit words.
inline int64_t BitmapRowStride(int64_t width, int64_t bits_per_pixel) {
    return (width * bits_per_pixel + 31) / 32 * 4;
}

// One read or write moves less than 64 KB, so a pixel array is moved in pieces. Both are true
// only when every byte was moved.
BOOL BitmapFileRead(HFILE file, BYTE* buffer, DWORD size);
BOOL BitmapFileWrite(HFILE file, const BYTE* data, DWORD size);
