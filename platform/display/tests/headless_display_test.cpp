/*
 * Draws through the GDI calls a program would use and checks the frames and PNG files that come
 * out at the other end. Pixels on the screen are palette values; present turns them into RGB
 * through the hardware palette of that moment, and save_png writes such a frame to disk. The
 * fixture sets up a tiny 256-colour screen of 8 x 4 pixels, so single pixels can be checked by
 * position.
 */
#include <array>
#include <fstream>

#include "display/headless_display.h"
#include "display/png_file.h"
#include "gdi/core/display_config.h"
#include "gdi/objects/bitmap.h"
#include "gdi/objects/object_table.h"
#include "gdi/surface/screen.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace platform::display {
namespace {

class HeadlessDisplayTest : public platform::testing::SessionTest {
  protected:
    void SetUp() override {
        // The screen gets its format and size before the device context is fetched, so that the
        // tests draw on the 8 x 4 screen.
        ASSERT_TRUE(session().service<gdi::DisplaySetup>().configure(
            {gdi::PixelFormat::Color256, 8, 4, 96, 96}));
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }
    HeadlessDisplay& display() { return session().service<HeadlessDisplay>(); }
    HDC hdc;
};

TEST_F(HeadlessDisplayTest, FrameShowsPixelsThroughTheHardwarePalette) {
    SetPixel(hdc, 1, 2, RGB(255, 0, 0));
    // This names a palette entry instead of a colour; entry 9 of the default palette is the (166,
    // 202, 240) expected below.
    SetPixel(hdc, 7, 3, PALETTEINDEX(9));
    const Frame& frame = display().present();
    EXPECT_EQ(display().frames_presented(), 1u);
    ASSERT_EQ(frame.width, 8);
    ASSERT_EQ(frame.height, 4);
    EXPECT_EQ(frame.at(1, 2), (gdi::Rgb{255, 0, 0}));
    EXPECT_EQ(frame.at(7, 3), (gdi::Rgb{166, 202, 240}));
    EXPECT_EQ(frame.at(0, 0), (gdi::Rgb{0, 0, 0}));
}

TEST_F(HeadlessDisplayTest, AnimatedPaletteShowsInTheNextFrameWithoutRedrawing) {
    // LOGPALETTE ends in an array of entries and is allocated by size, hence the raw bytes.
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    *logical = {0x300, 1, {{10, 20, 30, PC_RESERVED}}};
    HPALETTE palette = CreatePalette(logical);
    SelectPalette(hdc, palette, FALSE);
    // Realizing puts the entry into the hardware palette, and PC_RESERVED keeps it open to
    // animation. It comes before SetPixel so that the pixel refers to that entry.
    RealizePalette(hdc);
    SetPixel(hdc, 0, 0, PALETTEINDEX(0));
    EXPECT_EQ(display().present().at(0, 0), (gdi::Rgb{10, 20, 30}));
    PALETTEENTRY next{200, 100, 50, PC_RESERVED};
    // Only the palette entry changes here. The pixel keeps its value, so the new colour appears
    // once present translates it again.
    AnimatePalette(palette, 0, 1, &next);
    EXPECT_EQ(display().present().at(0, 0), (gdi::Rgb{200, 100, 50}));
    // The palette is taken out of the device context before it is deleted, since it must not be in
    // use then.
    SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST_F(HeadlessDisplayTest, PngRoundTripKeepsEveryPixel) {
    for (int x = 0; x < 8; ++x) {
        // Entries 12 to 19, one per column, give eight pixels with different palette values.
        SetPixel(hdc, x, x % 4, PALETTEINDEX(WORD(x + 12)));
    }
    std::filesystem::path file = drive_c() / "screen.png";
    ASSERT_EQ(display().save_png(file), std::nullopt);
    std::optional<Frame> read = read_png(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 8);
    EXPECT_EQ(read->height, 4);
    // The test never calls present itself, so this also requires save_png to leave the frame it
    // wrote as the last one.
    EXPECT_EQ(read->pixels, display().last_frame().pixels);
}

TEST_F(HeadlessDisplayTest, BitmapsCanBeCapturedToo) {
    // One bit per pixel, highest bit first: 1, 0, 1 becomes white, black, white. Rows are padded
    // to 16 bits, so three pixels take two bytes.
    HBITMAP bitmap = CreateBitmap(3, 1, 1, 1, std::array<uint8_t, 2>{0b10100000, 0}.data());
    auto& objects = session().service<gdi::GdiObjects>();
    auto& screen = session().service<gdi::Screen>();
    Frame frame = capture(objects.find<gdi::Bitmap>(bitmap.value(), HandleType::Bitmap)->surface(),
                          screen.palette());
    std::filesystem::path file = drive_c() / "bitmap.png";
    ASSERT_EQ(write_png(frame, file), std::nullopt);
    std::optional<Frame> read = read_png(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, (std::vector<gdi::Rgb>{{255, 255, 255}, {0, 0, 0}, {255, 255, 255}}));
    DeleteObject(bitmap);
}

TEST_F(HeadlessDisplayTest, UnwritablePathIsReportedWithTheFileName) {
    std::filesystem::path file = drive_c() / "missing" / "screen.png";
    std::optional<std::string> error = display().save_png(file);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
}

TEST_F(HeadlessDisplayTest, NonPngFileIsNotRead) {
    std::filesystem::path file = drive_c() / "text.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(file) << "not an image";
    EXPECT_FALSE(read_png(file));
}

}  // namespace
}  // namespace platform::display
