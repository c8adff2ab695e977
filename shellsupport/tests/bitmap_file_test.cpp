/*
 * Tests saving bitmaps to BMP files and loading them back. Saved files are checked byte by byte
 * against the format, or reloaded and compared pixel by pixel with the pattern they were painted
 * with. Files to load are built in memory from a correct 16-colour description with one property
 * changed, then written to the test drive. The last test runs a round trip and a failed load in a
 * task, whose end reports what was left allocated.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "bitmap_fixture.h"

namespace vellib::testing {
namespace {

// Reads a little-endian number by starting at its highest byte: 0x42, 0x4D at offset 0 gives
// 0x4D42. A file too short for the field makes at() throw instead of giving a wrong value.
uint32_t field(const std::string& bytes, size_t offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes.at(offset + size_t(i)));
    }
    return value;
}

TEST_F(BitmapTest, ASavedFileHasTheFieldsOfASixteenColourBmp) {
    HBITMAP bitmap = painted(20, 10);
    ASSERT_EQ(save(bitmap, "C:\\OUT.BMP"), 1);
    std::string bytes = file_bytes("OUT.BMP");
    // The headers are 14 + 40 bytes plus 16 colours of 4 bytes, 118 in all. A row of 20 pixels is
    // 80 bits, rounded up to 96 bits or 12 bytes, so the pixels take 120.
    ASSERT_EQ(bytes.size(), 238u) << "118 bytes of headers and 10 rows of 12 bytes";
    struct Field {
        size_t offset;
        int size;
        uint32_t value;
    };
    for (Field f : {Field{0, 2, 0x4D42},
                    {2, 4, 238},
                    {6, 2, 0},
                    {8, 2, 0},
                    {10, 4, 118},
                    {14, 4, 40},
                    {18, 4, 20},
                    {22, 4, 10},
                    {26, 2, 1},
                    {28, 2, 4},
                    {30, 4, 0},
                    {34, 4, 120},
                    {38, 4, 0},
                    {42, 4, 0},
                    {46, 4, 0},
                    {50, 4, 0}}) {
        EXPECT_EQ(field(bytes, f.offset, f.size), f.value) << "at offset " << f.offset;
    }
    for (int i = 0; i < 16; ++i) {
        COLORREF colour = SIXTEEN_COLOURS[i];
        // The table starts at 14 + 40 = 54, and each entry holds blue in its lowest byte, then
        // green and red, the reverse of a COLORREF.
        EXPECT_EQ(field(bytes, 54 + size_t(i) * 4, 4),
                  uint32_t(GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16))
            << "colour " << i;
    }
    // The bottom row (y = 9) comes first; 20 pixels fill 10 bytes, two of padding follow.
    for (int x = 0; x < 20; ++x) {
        // The pattern is (x + 2 * y) % 16, and y = 9 adds 18: x = 0 has colour 2.
        int index = (x + 18) % 16;
        uint8_t byte = static_cast<uint8_t>(bytes[118 + size_t(x) / 2]);
        // Two pixels share a byte, the even x in the high four bits.
        EXPECT_EQ(x % 2 ? byte & 0x0F : byte >> 4, index) << "x " << x;
    }
    EXPECT_EQ(bytes.substr(128, 2), std::string(2, '\0')) << "padding";
    DeleteObject(bitmap);
}

TEST_F(BitmapTest, AFullScreenBitmapIsSavedAndLoadsBackWhole) {
    HBITMAP bitmap = painted(640, 480);
    ASSERT_EQ(save(bitmap, "C:\\SCREEN.BMP"), 1);
    // 640 * 480 / 2 = 153600 bytes of pixels and 118 of headers. The pixels alone exceed 64 KB, so
    // they do not fit in one 16-bit segment.
    EXPECT_EQ(file_bytes("SCREEN.BMP").size(), 153718u);
    EXPECT_EQ(field(file_bytes("SCREEN.BMP"), 34, 4), 153600u);
    HBITMAP loaded = load("C:\\SCREEN.BMP");
    ASSERT_TRUE(loaded);
    int width = 0;
    int height = 0;
    size_of(loaded, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(pixels_of(loaded), pattern(640, 480));
    DeleteObject(bitmap);
    DeleteObject(loaded);
}

TEST_F(BitmapTest, LoadedFilesGiveTheirPixels) {
    struct Case {
        const char* what;
        BmpFile file;
    };
    // At 13 pixels a row has an odd last pixel and padding: 52 bits become 8 bytes, of which 7
    // hold pixels.
    BmpFile offset_zero = sixteen_colour_file(13, 5);
    offset_zero.pixel_offset_zero = true;
    BmpFile gap = sixteen_colour_file(13, 5);
    // The headers and table end at 118, so 182 zero bytes lie between them and the rows; a loader
    // that ignored the offset would read those as pixels.
    gap.pixel_offset = 300;
    BmpFile long_header = sixteen_colour_file(13, 5);
    long_header.header_size = 124;
    BmpFile few_colours_used = sixteen_colour_file(13, 5);
    few_colours_used.colours_used = 16;
    for (const Case& c :
         {Case{"a 4-bit file", sixteen_colour_file(13, 5)},
          Case{"rows directly behind the table", offset_zero}, Case{"rows at their offset", gap},
          Case{"a 124-byte header", long_header}, Case{"colours used given", few_colours_used}}) {
        put_file("IN.BMP", c.file.bytes());
        HBITMAP loaded = load("C:\\IN.BMP");
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(pixels_of(loaded), pattern(13, 5)) << c.what;
        DeleteObject(loaded);
    }
}

TEST_F(BitmapTest, FilesThatAreNotLoaded) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    BmpFile no_size = sixteen_colour_file(8, 4);
    no_size.size_image = 0;
    std::string no_size_bytes = no_size.bytes();
    // BmpFile takes a size_image of 0 to mean the real size, so the zero has to be written over
    // the finished bytes.
    std::memset(&no_size_bytes[34], 0, 4);
    BmpFile short_array = sixteen_colour_file(8, 4);
    // Each row of 8 pixels takes 4 bytes and there are 4 rows, so 15 is one byte too few.
    short_array.size_image = 15;
    BmpFile too_many_colours = sixteen_colour_file(8, 4);
    too_many_colours.colours_used = 17;
    BmpFile true_colour = sixteen_colour_file(8, 4);
    true_colour.bits_per_pixel = 24;
    BmpFile core_header = sixteen_colour_file(8, 4);
    // Just the stated size shrinks; bytes() still writes the fields of a 40-byte header.
    core_header.header_size = 12;
    std::string truncated = sixteen_colour_file(8, 4).bytes();
    truncated.resize(truncated.size() - 1);
    std::string not_bm = sixteen_colour_file(8, 4).bytes();
    not_bm[1] = 'A';
    for (const Case& c : {Case{"not BM", not_bm}, Case{"an empty file", ""},
                          Case{"a pixel array size of 0", no_size_bytes},
                          Case{"a pixel array smaller than its rows", short_array.bytes()},
                          Case{"more colours used than bits allow", too_many_colours.bytes()},
                          Case{"24 bits per pixel", true_colour.bytes()},
                          Case{"a header shorter than 40 bytes", core_header.bytes()},
                          Case{"the last pixel byte missing", truncated}}) {
        // Each case replaces the file of the one before.
        put_file("BAD.BMP", c.bytes);
        EXPECT_FALSE(load("C:\\BAD.BMP")) << c.what;
    }
    EXPECT_FALSE(load("C:\\MISSING.BMP"));
}

TEST_F(BitmapTest, ASaveFailsForABitmapInAContextOrNoBitmap) {
    HBITMAP bitmap = painted(8, 8);
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The pixels of a bitmap cannot be read out as a DIB while it is selected into a context. It
    // is deselected below, so the failure for the missing directory has no such cause.
    EXPECT_EQ(save(bitmap, "C:\\SELECTED.BMP"), 0);
    SelectObject(memory, previous);
    DeleteDC(memory);
    EXPECT_EQ(save(HBITMAP(0x4321), "C:\\NONE.BMP"), 0);
    EXPECT_EQ(save(bitmap, "C:\\NO\\SUCH\\DIR.BMP"), 0);
    DeleteObject(bitmap);
}

TEST_F(BitmapTest, NeitherLeavesABlockOrObjectBehind) {
    BmpFile short_array = sixteen_colour_file(8, 4);
    short_array.size_image = 15;
    put_file("BAD.BMP", short_array.bytes());
    // The work runs in a task because leaks are recorded per task. It deletes both bitmaps itself,
    // so an entry in the list would come from the save, the load or the refused load.
    platform::TaskId task = scheduler().start({"VELORA.EXE", [this] {
                                                   HBITMAP bitmap = painted(33, 7);
                                                   EXPECT_EQ(save(bitmap, "C:\\ROUND.BMP"), 1);
                                                   HBITMAP loaded = load("C:\\ROUND.BMP");
                                                   EXPECT_TRUE(loaded);
                                                   EXPECT_FALSE(load("C:\\BAD.BMP"));
                                                   DeleteObject(loaded);
                                                   DeleteObject(bitmap);
                                                   return 0;
                                               }});
    // The task must have ended before end_of can be asked about it.
    run_expecting(platform::RunOutcome::AllExited);
    EXPECT_TRUE(scheduler().end_of(task)->leaks.empty());
}

}  // namespace
}  // namespace vellib::testing
