// SAVEBITMAPFILE: any bitmap as a 16-colour BMP file, through the display's 4-bit conversion.
#include <cstring>

#include "bitmap_file.h"
#include "vellib.h"

static const DWORD SAVED_BITS_PER_PIXEL = 4;
// The 40-byte header and 16 colours of 4 bytes make 104 bytes; with the 14-byte file header the
// pixels start at byte 118.
static const DWORD SAVED_INFO_SIZE = sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
static const DWORD SAVED_HEADERS_SIZE = sizeof(BITMAPFILEHEADER) + SAVED_INFO_SIZE;

static BOOL WriteBitmapFile(LPCSTR file_name, const BITMAPINFO* info, const BYTE* pixels) {
    BITMAPFILEHEADER file_header;
    file_header.bfType = BITMAP_FILE_TYPE;
    file_header.bfSize = SAVED_HEADERS_SIZE + info->bmiHeader.biSizeImage;
    file_header.bfReserved1 = 0;
    file_header.bfReserved2 = 0;
    file_header.bfOffBits = SAVED_HEADERS_SIZE;
    OFSTRUCT opened;
    // OF_CREATE empties a file that already exists. It is reached only after the conversion has
    // succeeded, so a bitmap that cannot be converted leaves an old file as it was.
    HFILE file = OpenFile(file_name, &opened, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) {
        return 0;
    }
    // The first write that fails skips the ones after it, and the file is closed either way.
    BOOL written =
        BitmapFileWrite(file, reinterpret_cast<const BYTE*>(&file_header), sizeof file_header) &&
        BitmapFileWrite(file, reinterpret_cast<const BYTE*>(info), SAVED_INFO_SIZE) &&
        BitmapFileWrite(file, pixels, info->bmiHeader.biSizeImage);
    _lclose(file);
    return written;
}

// The conversion fills in the colour table and the pixels; the header is written as set here.
static BOOL ConvertAndWrite(HWND window, HBITMAP bitmap, LPCSTR file_name,
                            const BITMAPINFOHEADER* header, BITMAPINFO* info, BYTE* pixels) {
    // The block comes from GlobalAlloc without being zeroed, so colour entries that the conversion
    // leaves alone would otherwise hold leftover bytes.
    std::memset(info, 0, SAVED_INFO_SIZE);
    info->bmiHeader = *header;
    HDC dc = GetDC(window);
    int rows =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(header->biHeight), pixels, info, DIB_RGB_COLORS);
    ReleaseDC(window, dc);
    if (rows == 0) {
        return 0;
    }
    // GetDIBits may change the header it is given. Setting it again keeps biSizeImage in step with
    // the size of the pixel block and with bfSize.
    info->bmiHeader = *header;
    return WriteBitmapFile(file_name, info, pixels);
}

BOOL SAVEBITMAPFILE(HWND window, HBITMAP bitmap, LPCSTR file_name) {
    BITMAP description;
    if (GetObject(bitmap, sizeof description, &description) == 0) {
        return 0;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = SAVED_BITS_PER_PIXEL;
    header.biCompression = BI_RGB;
    // A width of 10 gives (40 + 31) / 32 * 4 = 8 bytes a row, so 5 rows take 40 bytes.
    header.biSizeImage = static_cast<DWORD>(
        BitmapRowStride(description.bmWidth, SAVED_BITS_PER_PIXEL) * description.bmHeight);

    HGLOBAL pixel_block = GlobalAlloc(GMEM_MOVEABLE, header.biSizeImage);
    if (!pixel_block) {
        return 0;
    }
    HGLOBAL info_block = GlobalAlloc(GMEM_MOVEABLE, SAVED_INFO_SIZE);
    if (!info_block) {
        GlobalFree(pixel_block);
        return 0;
    }
    // The locked pointers are good only until the unlocks below, so both converting and writing
    // happen inside this call.
    BOOL saved = ConvertAndWrite(window, bitmap, file_name, &header,
                                 static_cast<BITMAPINFO*>(GlobalLock(info_block)),
                                 static_cast<BYTE*>(GlobalLock(pixel_block)));
    GlobalUnlock(info_block);
    GlobalUnlock(pixel_block);
    GlobalFree(info_block);
    GlobalFree(pixel_block);
    return saved;
}
