// Bitmaps and BMP files for the tests of LOADBITMAPFILE and SAVEBITMAPFILE: painted bitmaps,
// their pixels, and BMP files put together field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vellib_fixture.h"

namespace vellib::testing {

// The sixteen colours of the 16-colour display, which every display shows exactly.
extern const COLORREF SIXTEEN_COLOURS[16];

// A BMP file's fields; what is left 0 is filled in as a writer would (sizes and offsets).
struct BmpFile {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits_per_pixel = 4;
    uint32_t header_size = 40;
    uint32_t size_image = 0;
    uint32_t colours_used = 0;
    uint32_t pixel_offset = 0;
    bool pixel_offset_zero = false;  // the field holds 0, the rows follow the colour table
    std::vector<COLORREF> palette;   // written as blue, green, red, 0
    std::vector<uint8_t> rows;       // bottom row first, padded

    std::string bytes() const;
};

// A 4-bit file whose pixel (x, y) is palette index (x + 2y) % 16 of SIXTEEN_COLOURS.
BmpFile sixteen_colour_file(int32_t width, int32_t height);
COLORREF sixteen_colour_pattern(int x, int y);

class BitmapTest : public VellibTest {
  protected:
    void SetUp() override;

    HBITMAP load(const std::string& dos_name) { return load_(HWND(), dos_name.c_str()); }
    BOOL save(HBITMAP bitmap, const std::string& dos_name) {
        return save_(HWND(), bitmap, dos_name.c_str());
    }

    // A screen-compatible bitmap whose pixel (x, y) is sixteen_colour_pattern(x, y).
    static HBITMAP painted(int width, int height);
    // Rows top first.
    static std::vector<COLORREF> pixels_of(HBITMAP bitmap);
    static std::vector<COLORREF> pattern(int width, int height);
    static void size_of(HBITMAP bitmap, int& width, int& height);

    void put_file(const std::string& name, const std::string& bytes) const;
    std::string file_bytes(const std::string& name) const;

  private:
    LOADBITMAPFILEPROC load_ = nullptr;
    SAVEBITMAPFILEPROC save_ = nullptr;
};

}  // namespace vellib::testing
