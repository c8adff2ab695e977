/*
 * Checks the conversions between device-independent bitmaps and GDI surfaces made by SetDIBits,
 * GetDIBits and StretchDIBits. Tests build a header, a colour table and packed rows in memory,
 * pass them to the call, and compare the resulting surface with rows of letters. The fixture
 * supplies a window DC and a 3×2 bitmap compatible with it. The surfaces hold hardware colour
 * indices, so the letters stand for colours after matching, not for the indices stored in the DIB.
 * The returned count of rows is checked as well, 0 meaning that the call refused.
 */
#include <cstring>

#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// A 40-byte-header DIB with its colour table and pixel block in one buffer, as a BMP file
// holds them.
struct Dib {
    // Holds the header directly followed by the colour table, the layout a BITMAPINFO pointer
    // expects, while the rows stay apart in pixels. Three table entries give 40 + 3 × 4 = 52
    // bytes.
    std::vector<uint8_t> info;
    std::vector<uint8_t> pixels;

    Dib(int32_t width, int32_t height, WORD bits, std::vector<RGBQUAD> table,
        std::vector<uint8_t> rows)
        : info(sizeof(BITMAPINFOHEADER) + table.size() * sizeof(RGBQUAD)), pixels(std::move(rows)) {
        // The table length goes into biClrUsed, so a 4-bit image may carry fewer than 16 entries.
        // biSizeImage starts at 0, which BI_RGB permits.
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0,
                                DWORD(table.size()),      0};
        std::memcpy(info.data(), &header, sizeof header);
        std::memcpy(info.data() + sizeof header, table.data(), table.size() * sizeof(RGBQUAD));
    }
    BITMAPINFO* header() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
};

constexpr RGBQUAD quad(BYTE r, BYTE g, BYTE b) {
    // RGBQUAD stores blue first, so quad(255, 0, 0) becomes the bytes 0, 0, 255, 0.
    return {b, g, r, 0};
}

class DibTest : public GdiTest {
  protected:
    void SetUp() override {
        // The base class starts the session, which has to exist before a DC can be requested.
        GdiTest::SetUp();
        hdc = GetDC(HWND());
        bitmap = CreateCompatibleBitmap(hdc, 3, 2);
    }
    void TearDown() override {
        DeleteObject(bitmap);
        ReleaseDC(HWND(), hdc);
    }
    Picture shown(const Surface& surface, Rect area) {
        // The legend uses the fixture's indices for the 256-colour display, so it fits only
        // surfaces in that mode. Any other index shows as '?' and fails the comparison.
        return picture(surface, area, {{black, '.'}, {white, '#'}, {red, 'r'}, {blue, 'b'}});
    }
    HDC hdc;
    HBITMAP bitmap;
};

// 3×2 at 4 bits: rows padded to 4 bytes, bottom row first; 0 red, 1 blue, 2 white.
Dib three_by_two() {
    // Three 4-bit pixels take 12 bits, padded to 4 bytes. The 0xEE padding holds index 14, which
    // lies outside the three-entry table, so it stands for no colour of the picture.
    return Dib(3, 2, 4, {quad(255, 0, 0), quad(0, 0, 255), quad(255, 255, 255)},
               {0x01, 0x20, 0xEE, 0xEE,    // bottom: red blue white, padding
                0x22, 0x10, 0xEE, 0xEE});  // top: white white blue
}

TEST_F(DibTest, SetDIBitsReadsBottomUpPaddedRowsThroughTheTable) {
    Dib dib = three_by_two();
    EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(shown(surface_of(bitmap), {0, 0, 3, 2}), (Picture{"##b", "rb#"}));
}

TEST_F(DibTest, RowsBeyondTheStatedImageSizeAreNotRead) {
    Dib dib = three_by_two();
    dib.header()->bmiHeader.biSizeImage = 4;  // the block holds the bottom row only
    dib.pixels.resize(4);
    // Four bytes divided by 4 bytes per row leave one row, so the result is 1 although two were
    // requested. The top row keeps the black of the new bitmap.
    EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(shown(surface_of(bitmap), {0, 0, 3, 2}), (Picture{"...", "rb#"}));
}

TEST_F(DibTest, CompressedAndUnknownFormatsAreRefused) {
    Dib dib = three_by_two();
    // Each field is put back before the next is spoilt, so a refusal can be traced to a single
    // value. Here biSizeImage is still 0, whereas the run-length test below fills it in.
    dib.header()->bmiHeader.biCompression = BI_RLE4;
    EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 0);
    dib.header()->bmiHeader.biCompression = BI_RGB;
    dib.header()->bmiHeader.biBitCount = 16;
    EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 0);
    dib.header()->bmiHeader.biBitCount = 4;
    dib.header()->bmiHeader.biSize = 20;
    EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 0);
}

// The same 3×2 picture as runs: index 0 red, 1 blue, 2 white; skipped pixels stay index 0.
TEST_F(DibTest, RunLengthEncodedRowsAreExpanded) {
    struct Case {
        const char* what;
        DWORD compression;
        WORD bits;
        std::vector<uint8_t> codes;
        Picture expected;
    };
    // A pair with a non-zero first byte is a run: {2, 2} paints two pixels of index 2. After a
    // zero, 0 ends the row, 1 ends the picture, 2 moves right and up by the next two bytes, and 3
    // or more announces that many literal pixels. In the move case {0, 2, 1, 1} goes from the
    // bottom left to the middle of the top row. An RLE4 run alternates its two nibbles, so {3,
    // 0x12} gives 1, 2, 1. The run of nine fills one row and does not wrap into the next.
    const Case cases[] = {
        {"RLE8 runs", BI_RLE8, 8, {1, 0, 1, 1, 1, 2, 0, 0, 2, 2, 1, 1, 0, 1}, {"##b", "rb#"}},
        {"RLE8 absolute, padded to a word",
         BI_RLE8,
         8,
         {0, 3, 0, 1, 2, 0xEE, 0, 0, 3, 2, 0, 1},
         {"###", "rb#"}},
        {"RLE8 move", BI_RLE8, 8, {0, 2, 1, 1, 1, 1, 0, 1}, {"rbr", "rrr"}},
        {"RLE4 runs and absolute",
         BI_RLE4,
         4,
         {0, 3, 0x01, 0x20, 0, 0, 2, 0x22, 1, 0x10, 0, 1},
         {"##b", "rb#"}},
        {"RLE4 alternating run", BI_RLE4, 4, {3, 0x12, 0, 0, 3, 0x21, 0, 1}, {"#b#", "b#b"}},
        {"a run past the edge is cut", BI_RLE8, 8, {9, 1}, {"rrr", "bbb"}},
        {"codes cut short", BI_RLE8, 8, {2, 2, 0}, {"rrr", "##r"}},
    };
    for (const Case& c : cases) {
        Dib dib(3, 2, c.bits, {quad(255, 0, 0), quad(0, 0, 255), quad(255, 255, 255)}, c.codes);
        dib.header()->bmiHeader.biCompression = c.compression;
        // Run-length data has no size that follows from width and height, so the header must state
        // the number of code bytes.
        dib.header()->bmiHeader.biSizeImage = DWORD(c.codes.size());
        // Both rows count as converted even where the codes end early. The bitmap is reused, but
        // skipped pixels become index 0, so nothing of the previous case shows through.
        EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 2)
            << c.what;
        EXPECT_EQ(shown(surface_of(bitmap), {0, 0, 3, 2}), c.expected) << c.what;
    }
}

TEST_F(DibTest, ConversionFailsWhileTheBitmapIsSelected) {
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Dib dib = three_by_two();
    // The selection is in another DC than the one passed, and it still blocks the conversion in
    // both directions.
    EXPECT_EQ(SetDIBits(hdc, bitmap, 0, 2, dib.pixels.data(), dib.header(), DIB_RGB_COLORS), 0);
    Dib out(3, 2, 4, std::vector<RGBQUAD>(16), std::vector<uint8_t>(8));
    EXPECT_EQ(GetDIBits(hdc, bitmap, 0, 2, out.pixels.data(), out.header(), DIB_RGB_COLORS), 0);
    // Putting the old bitmap back lifts the block, and also leaves the fixture's bitmap free for
    // TearDown to delete.
    SelectObject(memory, old);
    EXPECT_EQ(GetDIBits(hdc, bitmap, 0, 2, out.pixels.data(), out.header(), DIB_RGB_COLORS), 2);
    DeleteDC(memory);
}

TEST_F(DibTest, SixteenStandardColoursSurviveARoundTripAtFourBits) {
    HBITMAP wide = CreateCompatibleBitmap(hdc, 16, 1);
    std::vector<RGBQUAD> table;
    std::vector<uint8_t> row(8);
    const BYTE levels[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        table.push_back(quad(levels[i][0], levels[i][1], levels[i][2]));
        // Two pixels share a byte with the left one in the high nibble: pixels 0 and 1 hold 15 and
        // 14, giving 0xFE, and the last byte is 0x10.
        row[size_t(i / 2)] |= uint8_t((15 - i) << (i % 2 ? 0 : 4));  // colours in reverse
    }
    Dib in(16, 1, 4, table, row);
    ASSERT_EQ(SetDIBits(hdc, wide, 0, 1, in.pixels.data(), in.header(), DIB_RGB_COLORS), 1);
    Dib out(16, 1, 4, std::vector<RGBQUAD>(16), std::vector<uint8_t>(8));
    ASSERT_EQ(GetDIBits(hdc, wide, 0, 1, out.pixels.data(), out.header(), DIB_RGB_COLORS), 1);
    // Equal bytes mean that GetDIBits numbers the colours in the order of levels, since the
    // surface itself keeps hardware indices.
    EXPECT_EQ(out.pixels, row);
    EXPECT_EQ(out.header()->bmiHeader.biSizeImage, 8u);
    RGBQUAD written[16];
    std::memcpy(written, out.info.data() + sizeof(BITMAPINFOHEADER), sizeof written);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(written[i].rgbRed, levels[i][0]) << i;
        EXPECT_EQ(written[i].rgbBlue, levels[i][2]) << i;
    }
    DeleteObject(wide);
}

TEST_F(DibTest, StretchDIBitsUsesTheTableColoursAndTheClip) {
    // 2×2 at 1 bit with the old 12-byte header: bottom row 01, top row 10; 0 red, 1 blue.
    struct {
        // The 12-byte header is followed by 3-byte entries without a reserved byte, again blue
        // first, so {0, 0, 255} is red.
        BITMAPCOREHEADER header;
        RGBTRIPLE table[2];
    } core{{sizeof(BITMAPCOREHEADER), 2, 2, 1, 1}, {{0, 0, 255}, {255, 0, 0}}};
    uint8_t rows[] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};
    HRGN clip = CreateRectRgn(0, 0, 3, 4);
    SelectClipRgn(hdc, clip);
    // SelectClipRgn works with a copy of the region, so the handle can go at once.
    DeleteObject(clip);
    SetStretchBltMode(hdc, COLORONCOLOR);
    EXPECT_EQ(StretchDIBits(hdc, 0, 0, 4, 4, 0, 0, 2, 2, rows,
                            reinterpret_cast<const BITMAPINFO*>(&core), DIB_RGB_COLORS, SRCCOPY),
              4);
    // Every source pixel becomes a 2×2 block, which would make the top row "bbrr". The clip stops
    // at x = 3, leaving the fourth column black, and the fifth lies outside the destination.
    EXPECT_EQ(shown(screen().surface(), {0, 0, 5, 4}),
              (Picture{"bbr..", "bbr..", "rrb..", "rrb.."}));
}

// A shrinking stretch reads one source row per destination row, floor(d × source / destination)
// from the rectangle's top: rows 0, 2, 4 of six; of the lower four (bottom-up, source_y 0) rows 2
// and 4 of the picture, and the same mirrored.
TEST_F(DibTest, StretchDIBitsShrinksByReadingEverySampledRow) {
    // 1×6 at 8 bits, bottom-up: from the top red, white, blue, black, red, white.
    Dib dib(1, 6, 8, {quad(255, 0, 0), quad(255, 255, 255), quad(0, 0, 255), quad(0, 0, 0)},
            {1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    SetStretchBltMode(hdc, COLORONCOLOR);
    struct Case {
        int y, height, source_height;
        Picture expected;  // the destination's rows, top first
    };
    for (const Case& c :
         {Case{0, 3, 6, {"r", "b", "r"}}, Case{0, 2, 4, {"b", "r"}}, Case{2, -2, 4, {"r", "b"}}}) {
        // Clears the rows of the previous case, so a destination row that is not written shows as
        // '.'.
        PatBlt(hdc, 0, 0, 4, 4, BLACKNESS);
        StretchDIBits(hdc, 0, c.y, 1, c.height, 0, 0, 1, c.source_height, dib.pixels.data(),
                      dib.header(), DIB_RGB_COLORS, SRCCOPY);
        // A negative height extends upwards from y: y = 2 with height -2 covers rows 0 and 1.
        int top = c.height > 0 ? c.y : c.y + c.height;
        EXPECT_EQ(shown(screen().surface(), {0, top, 1, std::abs(c.height)}), c.expected)
            << c.height << " rows from " << c.source_height;
    }
}

}  // namespace
}  // namespace platform::gdi::testing
