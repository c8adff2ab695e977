/*
 * Supplies the bitmap tests with matching data in three forms: a painted bitmap, the bytes of a
 * BMP file and a list of expected colours. All three follow one formula for the colour at a point,
 * so a test can compare any pair. A BmpFile holds header values that a test may change before
 * bytes() puts the file together.
 */
#include "bitmap_fixture.h"

#include "painted_bitmap.h"

#include <fstream>
#include <iterator>

namespace vellib::testing {

// The order matters: a position in this table is the 4-bit value stored for a pixel of that
// colour.
const COLORREF SIXTEEN_COLOURS[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

namespace {

// Appends the lowest byte first: 238 in 4 bytes becomes EE 00 00 00.
void put_le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

std::string BmpFile::bytes() const {
    uint32_t table = static_cast<uint32_t>(palette.size()) * 4;
    // pixel_offset_zero wins over a given offset, and without either the rows start right behind
    // the table: 14 + 40 + 64 = 118 for 16 colours.
    uint32_t offset = pixel_offset_zero ? 0
                      : pixel_offset    ? pixel_offset
                                        : 14 + header_size + table;
    std::string out = "BM";
    put_le(out, 14 + header_size + table + static_cast<uint32_t>(rows.size()), 4);
    put_le(out, 0, 4);
    put_le(out, offset, 4);
    put_le(out, header_size, 4);
    put_le(out, static_cast<uint32_t>(width), 4);
    put_le(out, static_cast<uint32_t>(height), 4);
    put_le(out, 1, 2);
    put_le(out, bits_per_pixel, 2);
    put_le(out, 0, 4);
    // A size of 0 is replaced by the real one, so a test that wants 0 in the file must patch the
    // bytes.
    put_le(out, size_image ? size_image : static_cast<uint32_t>(rows.size()), 4);
    put_le(out, 0, 4);  // resolution
    put_le(out, 0, 4);
    put_le(out, colours_used, 4);
    put_le(out, 0, 4);
    if (header_size > 40) {
        out.append(header_size - 40, '\0');
    }
    for (COLORREF colour : palette) {
        put_le(out, GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16, 4);
    }
    // The gap is filled just when the given offset lies beyond the table; a smaller one changes
    // the header field alone.
    if (pixel_offset > out.size()) {
        out.append(pixel_offset - out.size(), '\0');
    }
    out.append(rows.begin(), rows.end());
    return out;
}

COLORREF sixteen_colour_pattern(int x, int y) {
    // Each row is shifted by two colours against the one above, so rows that are swapped or upside
    // down show up. Point (3, 5) has colour 13.
    return SIXTEEN_COLOURS[(x + 2 * y) % 16];
}

BmpFile sixteen_colour_file(int32_t width, int32_t height) {
    BmpFile file;
    file.width = width;
    file.height = height;
    file.palette.assign(std::begin(SIXTEEN_COLOURS), std::end(SIXTEEN_COLOURS));
    // Rows are padded to whole 4-byte units: 13 pixels are 52 bits, (52 + 31) / 32 = 2 units, 8
    // bytes.
    size_t stride = size_t((width * 4 + 31) / 32 * 4);
    file.rows.assign(stride * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        // The file stores the bottom row first, so with a height of 5, y = 0 goes to the fifth
        // row.
        uint8_t* row = &file.rows[stride * size_t(height - 1 - y)];
        for (int32_t x = 0; x < width; ++x) {
            int index = (x + 2 * y) % 16;
            // The bytes start at 0, so the two halves can be combined with OR: colours 2 and 3
            // give 0x23.
            row[x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
        }
    }
    return file;
}

void BitmapTest::SetUp() {
    VellibTest::SetUp();
    load_ = entry<LOADBITMAPFILEPROC>(VELLIB_ORDINAL_LOADBITMAPFILE);
    save_ = entry<SAVEBITMAPFILEPROC>(VELLIB_ORDINAL_SAVEBITMAPFILE);
    ASSERT_TRUE(load_ && save_);
}

HBITMAP BitmapTest::painted(int width, int height) {
    return painted_bitmap(width, height, sixteen_colour_pattern);
}

std::vector<COLORREF> BitmapTest::pixels_of(HBITMAP bitmap) {
    int width = 0;
    int height = 0;
    size_of(bitmap, width, height);
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(memory, bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(GetPixel(memory, x, y));
        }
    }
    // Deselected again, so that the caller can save or delete the bitmap afterwards.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return pixels;
}

// Runs through the points in the same order as pixels_of, row by row from the top, so the two
// lists compare directly.
std::vector<COLORREF> BitmapTest::pattern(int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(sixteen_colour_pattern(x, y));
        }
    }
    return pixels;
}

void BitmapTest::size_of(HBITMAP bitmap, int& width, int& height) {
    // Zeroed first, so a handle that GetObject cannot describe gives a size of 0 by 0, and
    // pixels_of an empty list.
    BITMAP description{};
    GetObject(bitmap, sizeof description, &description);
    width = description.bmWidth;
    height = description.bmHeight;
}

void BitmapTest::put_file(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps bytes of value 10 unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete when the library opens it.
    std::ofstream(drive_c() / name, std::ios::binary) << bytes;
}

std::string BitmapTest::file_bytes(const std::string& name) const {
    std::ifstream in(drive_c() / name, std::ios::binary);
    // A file that cannot be opened gives an empty string, which the size checks in the tests then
    // report.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vellib::testing
