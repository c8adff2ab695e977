// LOADBITMAPFILE: a BMP file (1, 4 or 8 bits per pixel) into a bitmap for a window's display.
//
// The file's fields are checked against what the conversion will read, so that no field makes it
// read past a block: the pixel array must hold every row, the colours used must fit the table,
// and an information header must be the 40-byte one or a longer one that begins with it (whose
// colour table follows the whole header).
#include "bitmap_file.h"
#include "vellib.h"

static const DWORD INFO_HEADER_SIZE = sizeof(BITMAPINFOHEADER);

static BOOL BitmapHeaderUsable(const BITMAPINFOHEADER* header) {
    if (header->biSize < INFO_HEADER_SIZE || header->biBitCount > 8 || header->biSizeImage == 0 ||
        header->biClrUsed > (DWORD{1} << header->biBitCount)) {
        return 0;
    }
    if (header->biCompression != BI_RGB) {
        return 1;
    }
    int64_t stride = BitmapRowStride(header->biWidth, header->biBitCount);
    return header->biWidth > 0 && header->biHeight > 0 &&
           static_cast<int64_t>(header->biSizeImage) >= stride * header->biHeight;
}

// The colour table the image uses must be in the file; the rest of the table stays zero.
static BOOL ReadColourTable(HFILE file, const BITMAPINFOHEADER* header, BITMAPINFO* info) {
    DWORD used = header->biClrUsed != 0 ? header->biClrUsed : DWORD{1} << header->biBitCount;
    if (_llseek(file, static_cast<LONG>(sizeof(BITMAPFILEHEADER) + header->biSize), 0) < 0) {
        return 0;
    }
    return BitmapFileRead(file, reinterpret_cast<BYTE*>(info->bmiColors), used * sizeof(RGBQUAD));
}

static HBITMAP ConvertPixels(HWND window, const BITMAPINFO* info, const BYTE* pixels) {
    HDC dc = GetDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, info->bmiHeader.biWidth, info->bmiHeader.biHeight);
    if (bitmap) {
        SetDIBits(dc, bitmap, 0, static_cast<UINT>(info->bmiHeader.biHeight), pixels, info,
                  DIB_RGB_COLORS);
    }
    ReleaseDC(window, dc);
    return bitmap;
}

static HBITMAP LoadPixels(HWND window, HFILE file, const BITMAPINFO* info, LONG pixels_at) {
    if (_llseek(file, pixels_at, 0) < 0) {
        return HBITMAP();
    }
    HGLOBAL pixel_block = GlobalAlloc(GMEM_MOVEABLE, info->bmiHeader.biSizeImage);
    if (!pixel_block) {
        return HBITMAP();
    }
    BYTE* pixels = static_cast<BYTE*>(GlobalLock(pixel_block));
    HBITMAP bitmap;
    if (BitmapFileRead(file, pixels, info->bmiHeader.biSizeImage)) {
        bitmap = ConvertPixels(window, info, pixels);
    }
    GlobalUnlock(pixel_block);
    GlobalFree(pixel_block);
    return bitmap;
}

static HBITMAP LoadOpenFile(HWND window, HFILE file) {
    BITMAPFILEHEADER file_header;
    BITMAPINFOHEADER header;
    if (!BitmapFileRead(file, reinterpret_cast<BYTE*>(&file_header), sizeof file_header) ||
        file_header.bfType != BITMAP_FILE_TYPE ||
        !BitmapFileRead(file, reinterpret_cast<BYTE*>(&header), sizeof header) ||
        !BitmapHeaderUsable(&header)) {
        return HBITMAP();
    }
    DWORD table_size = (DWORD{1} << header.biBitCount) * sizeof(RGBQUAD);
    HGLOBAL info_block = GlobalAlloc(GHND, INFO_HEADER_SIZE + table_size);
    if (!info_block) {
        return HBITMAP();
    }
    BITMAPINFO* info = static_cast<BITMAPINFO*>(GlobalLock(info_block));
    info->bmiHeader = header;
    info->bmiHeader.biSize = INFO_HEADER_SIZE;
    HBITMAP bitmap;
    if (ReadColourTable(file, &header, info)) {
        LONG pixels_at = file_header.bfOffBits != 0
                             ? static_cast<LONG>(file_header.bfOffBits)
                             : static_cast<LONG>(sizeof file_header + header.biSize + table_size);
        bitmap = LoadPixels(window, file, info, pixels_at);
    }
    GlobalUnlock(info_block);
    GlobalFree(info_block);
    return bitmap;
}

HBITMAP LOADBITMAPFILE(HWND window, LPCSTR file_name) {
    OFSTRUCT opened;
    HFILE file = OpenFile(file_name, &opened, OF_READ);
    if (file == HFILE_ERROR) {
        return HBITMAP();
    }
    HBITMAP bitmap = LoadOpenFile(window, file);
    _lclose(file);
    return bitmap;
}
