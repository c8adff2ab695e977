// BMP files exchanged with other programs: ImageMagick and Python's imaging library read what
// SAVEBITMAPFILE writes, and LOADBITMAPFILE reads what ImageMagick writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bitmap_fixture.h"

namespace vellib::testing {
namespace {

// The output of a shell command line, and whether it succeeded.
bool run_tool(const std::string& command, std::string& output) {
    // Standard error is dropped, so a tool's warnings cannot get in among the pixel bytes
    // collected here.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        return false;
    }
    char buffer[65536];
    size_t got;
    // The output may be raw pixels, so it is appended by length and zero bytes survive. Nothing is
    // cleared first: the caller must pass an empty string.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    // pclose gives the exit status of the shell. A tool that is not installed makes the shell exit
    // with 127, so it counts as a failure just like a tool that rejects the file.
    return pclose(pipe) == 0;
}

// The single quotes keep the shell from splitting a path at its spaces or expanding characters in
// it.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Turns raw 8-bit RGB bytes into colours in the order they come, three bytes to a pixel; one or
// two bytes left over at the end are ignored.
std::vector<COLORREF> rgb_pixels(const std::string& rgb) {
    std::vector<COLORREF> pixels;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number for an empty
    // string.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        pixels.push_back(RGB(uint8_t(rgb[i]), uint8_t(rgb[i + 1]), uint8_t(rgb[i + 2])));
    }
    return pixels;
}

// The colours of the 256-colour display's default palette, which it shows exactly.
const COLORREF PALETTE_COLOURS[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

class BitmapPeerTest : public BitmapTest {
  protected:
    // Pixels of `colours`, (x + 3y) % count, as a binary PPM on C:.
    std::vector<COLORREF> put_ppm(const std::string& name, int width, int height,
                                  const COLORREF* colours, int count) {
        // The pixels are returned top row first, the order in which a PPM stores them and
        // pixels_of reports them, so a test can compare the two directly.
        std::vector<COLORREF> pixels;
        std::string ppm = "P6 " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The 3y shifts the pattern from row to row, so rows in the wrong order show up.
                // With 2 colours, row 0 starts at index 0 and row 1 at (0 + 3) % 2 = 1.
                COLORREF colour = colours[(x + 3 * y) % count];
                pixels.push_back(colour);
                ppm += {char(GetRValue(colour)), char(GetGValue(colour)), char(GetBValue(colour))};
            }
        }
        put_file(name, ppm);
        return pixels;
    }
};

TEST_F(BitmapPeerTest, ImageMagickAndPythonReadTheSavedPixels) {
    HBITMAP bitmap = painted(37, 11);
    ASSERT_EQ(save(bitmap, "C:\\SAVED.BMP"), 1);
    DeleteObject(bitmap);
    // The same file as C:\SAVED.BMP above, seen by its path on the host, which is what the outside
    // programs need.
    std::filesystem::path saved = drive_c() / "SAVED.BMP";
    struct Peer {
        const char* name;
        std::string command;
    };
    // Both commands write bare RGB bytes, 8 bits a channel and top row first, to standard output,
    // so one comparison serves both. The width of 37 needs padded rows at any usual depth: at 4
    // bits a row is 19 bytes stored as 20, at 8 bits 37 stored as 40.
    for (const Peer& peer :
         {Peer{"ImageMagick", "convert " + quoted(saved) + " -depth 8 rgb:-"},
          Peer{"PIL",
               "/usr/bin/python3 -c 'import sys; from PIL import Image; "
               "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert(\"RGB\").tobytes())' " +
                   quoted(saved)}}) {
        std::string rgb;
        ASSERT_TRUE(run_tool(peer.command, rgb)) << peer.name << " could not read the file";
        EXPECT_EQ(rgb_pixels(rgb), pattern(37, 11)) << peer.name;
    }
}

TEST_F(BitmapPeerTest, ImageMagicksPaletteFilesLoadWithTheirPixels) {
    struct Case {
        const char* what;
        const COLORREF* colours;
        int count;
        const char* options;
        uint16_t bits_per_pixel;
    };
    const COLORREF cyan_and_white[] = {RGB(0, 255, 255), RGB(255, 255, 255)};
    for (const Case& c :
         {Case{"1 bit", cyan_and_white, 2, "-type Palette BMP3:", 1},
          Case{"4 bits", SIXTEEN_COLOURS, 16, "-type Palette BMP3:", 4},
          Case{"8 bits", PALETTE_COLOURS, 20, "-type Palette -compress none BMP3:", 8},
          Case{"4 bits, long header", SIXTEEN_COLOURS, 16, "-type Palette BMP:", 4},
          Case{"8 bits, run-length encoded", PALETTE_COLOURS, 20, "-type Palette BMP3:", 8}}) {
        // IN.PPM and MAGICK.BMP are overwritten in each round. At 21 pixels wide, the first row
        // alone uses all the colours, even the 20 of the longest table.
        std::vector<COLORREF> expected = put_ppm("IN.PPM", 21, 9, c.colours, c.count);
        std::string ignored;
        ASSERT_TRUE(run_tool("convert " + quoted(drive_c() / "IN.PPM") + " " + c.options +
                                 quoted(drive_c() / "MAGICK.BMP"),
                             ignored))
            << c.what;
        std::string bytes = file_bytes("MAGICK.BMP");
        // 54 bytes are the 14-byte file header and a 40-byte info header, so the single bytes read
        // below exist.
        ASSERT_GT(bytes.size(), 54u) << c.what;
        // Offset 28 is the low byte of the bit count, 14 bytes into the info header. Checking it
        // proves that the file really has the depth this case is meant to load.
        EXPECT_EQ(uint8_t(bytes[28]), c.bits_per_pixel) << c.what << ": the file ImageMagick wrote";
        EXPECT_LT(int8_t(bytes[25]), 1) << c.what << ": bottom row first";
        // Offset 30 is the low byte of the compression field, where 0 means plain rows. The
        // expectation hangs on the label: only a case whose text ends in "encoded" is taken to be
        // compressed, so rewording a label can change the test.
        EXPECT_EQ(bytes[30] != 0, std::string(c.what).ends_with("encoded"))
            << c.what << ": the compression ImageMagick chose";
        HBITMAP loaded = load("C:\\MAGICK.BMP");
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(pixels_of(loaded), expected) << c.what;
        DeleteObject(loaded);
    }
}

}  // namespace
}  // namespace vellib::testing
