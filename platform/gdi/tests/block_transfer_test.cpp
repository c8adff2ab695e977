/*
 * Checks block transfers by drawing a small lettered picture onto a tiny screen and comparing the
 * result as rows of text. The fixture selects the picture into a memory context, and legend() maps
 * the pixel values back to letters for shown(). The tests cover clipping, overlap, conversion to
 * and from monochrome, raster operations and stretching. Where a raw pixel value matters, they
 * read or write the surface directly instead of going through a context.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// A 10×6 screen and a 4×3 memory picture with distinct pixel values:
//   abcd
//   efgh
//   ijkl
class BlockTransferTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        // Has to come before anything creates the Screen, because that freezes the display setup.
        use_display({PixelFormat::Color256, 10, 6, 96, 96});
        screen_dc = GetDC(HWND());
        memory_dc = CreateCompatibleDC(screen_dc);
        // Made from the screen context: a new memory context holds a monochrome bitmap, and a
        // bitmap compatible with it would be monochrome too.
        picture_bitmap = CreateCompatibleBitmap(screen_dc, 4, 3);
        old_bitmap = SelectObject(memory_dc, picture_bitmap);
        // Index i lands in column i % 4 of row i / 4, so i = 6 puts the value 26, shown as 'g', at
        // (2, 1).
        for (uint32_t i = 0; i < 12; ++i) {
            surface_of(picture_bitmap).set(int32_t(i % 4), int32_t(i / 4), 20 + i);
        }
    }
    void TearDown() override {
        // The picture must be out of the context before it is deleted, since a selected bitmap is
        // refused.
        SelectObject(memory_dc, old_bitmap);
        DeleteObject(picture_bitmap);
        DeleteDC(memory_dc);
        ReleaseDC(HWND(), screen_dc);
    }
    static std::map<uint32_t, char> legend() {
        std::map<uint32_t, char> letters{{black, '.'}, {white, '#'}};
        for (uint32_t i = 0; i < 12; ++i) {
            letters[20 + i] = char('a' + i);
        }
        return letters;
    }
    Picture shown() { return picture(screen().surface(), {0, 0, 10, 6}, legend()); }

    HDC screen_dc;
    HDC memory_dc;
    HBITMAP picture_bitmap;
    HGDIOBJ old_bitmap;
};

TEST_F(BlockTransferTest, CopyIsExactAndClippedToTheScreen) {
    BitBlt(screen_dc, 1, 1, 4, 3, memory_dc, 0, 0, SRCCOPY);
    // Two columns fall off the left edge and the last row off the bottom, which leaves "cd" and
    // "gh". The next copy loses its top row and its two right columns instead.
    BitBlt(screen_dc, -2, 4, 4, 3, memory_dc, 0, 0, SRCCOPY);
    BitBlt(screen_dc, 8, -1, 4, 3, memory_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(shown(), (Picture{"........ef", ".abcd...ij", ".efgh.....", ".ijkl.....",
                                "cd........", "gh........"}));
}

TEST_F(BlockTransferTest, SourceOutsideItsBitmapLeavesTheDestination) {
    RECT all{0, 0, 10, 6};
    FillRect(screen_dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // Destination (0, 0) corresponds to source (−1, −1), so the picture lands at (1, 1). Row 0 and
    // columns 0 and 5 have no source pixel and stay white.
    BitBlt(screen_dc, 0, 0, 6, 4, memory_dc, -1, -1, SRCCOPY);
    EXPECT_EQ(shown(), (Picture{"##########", "#abcd#####", "#efgh#####", "#ijkl#####",
                                "##########", "##########"}));
}

TEST_F(BlockTransferTest, OverlappingCopyReadsTheWholeSourceFirst) {
    BitBlt(screen_dc, 0, 0, 4, 3, memory_dc, 0, 0, SRCCOPY);
    // Copying in place from the top left would overwrite pixels before they are read and repeat
    // 'a' down the diagonal. The copy back further down moves the other way, so no single scan
    // order passes both.
    BitBlt(screen_dc, 1, 1, 4, 3, screen_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(shown(), (Picture{"abcd......", "eabcd.....", "iefgh.....", ".ijkl.....",
                                "..........", ".........."}));
    BitBlt(screen_dc, 0, 0, 5, 4, screen_dc, 1, 1, SRCCOPY);
    EXPECT_EQ(shown(), (Picture{"abcd......", "efgh......", "ijkl......", "..........",
                                "..........", ".........."}));
}

TEST_F(BlockTransferTest, MonochromeSourceTakesTextAndBackgroundColours) {
    uint8_t rows[] = {0b10010000, 0, 0b01100000, 0};  // 4×2, rows padded to 16 bits
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, rows);
    HDC mono_dc = CreateCompatibleDC(screen_dc);
    HGDIOBJ old = SelectObject(mono_dc, mono);
    // Clear bits take the text colour and set bits the background colour. With the default black
    // on white, 1001 becomes "#..#"; after the colours are swapped it becomes ".##.".
    BitBlt(screen_dc, 0, 0, 4, 2, mono_dc, 0, 0, SRCCOPY);
    SetTextColor(screen_dc, RGB(255, 255, 255));
    SetBkColor(screen_dc, RGB(0, 0, 0));
    BitBlt(screen_dc, 5, 0, 4, 2, mono_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(shown()[0], "#..#..##..");
    EXPECT_EQ(shown()[1], ".##..#..#.");
    SelectObject(mono_dc, old);
    DeleteDC(mono_dc);
    DeleteObject(mono);
}

TEST_F(BlockTransferTest, ColourToMonochromeMarksTheBackgroundColourWhite) {
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
    HDC mono_dc = CreateCompatibleDC(screen_dc);
    HGDIOBJ old = SelectObject(mono_dc, mono);
    // The background colour that counts is the one of the source context. Just the pixel set to
    // black below matches it, hence "0010".
    SetBkColor(memory_dc, PALETTEINDEX(0));
    surface_of(picture_bitmap).set(2, 0, black);
    BitBlt(mono_dc, 0, 0, 4, 1, memory_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(picture(surface_of(mono), {0, 0, 4, 1}, {{0, '0'}, {1, '1'}}), Picture{"0010"});
    SelectObject(mono_dc, old);
    DeleteDC(mono_dc);
    DeleteObject(mono);
}

TEST_F(BlockTransferTest, RasterOperationsCombineBitsOfPixelValues) {
    surface_of(picture_bitmap).set(0, 0, 0x0F);
    screen().surface().set(0, 0, 0x3C);
    // 0x3C xor 0x0F is 0x33, and 0x33 and 0x0F is 0x03. Inverting that must give 0xFC: the result
    // stays within 8 bits although the surface keeps 32.
    BitBlt(screen_dc, 0, 0, 1, 1, memory_dc, 0, 0, SRCINVERT);
    EXPECT_EQ(screen().surface().at(0, 0), 0x33u);
    BitBlt(screen_dc, 0, 0, 1, 1, memory_dc, 0, 0, SRCAND);
    EXPECT_EQ(screen().surface().at(0, 0), 0x03u);
    BitBlt(screen_dc, 0, 0, 1, 1, HDC(), 0, 0, DSTINVERT);
    EXPECT_EQ(screen().surface().at(0, 0), 0xFCu);
    PatBlt(screen_dc, 1, 0, 2, 1, BLACKNESS);
    PatBlt(screen_dc, 3, 0, 1, 1, PATCOPY);  // the default white brush
    EXPECT_EQ(shown()[0].substr(1, 3), "..#");
    // SRCCOPY needs a source, which PatBlt does not have.
    EXPECT_FALSE(PatBlt(screen_dc, 0, 0, 1, 1, SRCCOPY));
}

TEST_F(BlockTransferTest, ShrinkingPicksTheFloorOfTheScaledOffset) {
    SetStretchBltMode(screen_dc, COLORONCOLOR);
    // Four columns into two: floor(0 · 4/2) = 0 and floor(1 · 4/2) = 2, so 'a' and 'c' remain.
    StretchBlt(screen_dc, 0, 0, 2, 3, memory_dc, 0, 0, 4, 3, SRCCOPY);
    StretchBlt(screen_dc, 3, 0, 4, 2, memory_dc, 0, 0, 4, 3, SRCCOPY);
    // Three rows into two: floor(0 · 3/2) = 0 and floor(1 · 3/2) = 1.
    EXPECT_EQ(shown(), (Picture{"ac.abcd...", "eg.efgh...", "ik........", "..........",
                                "..........", ".........."}));
}

TEST_F(BlockTransferTest, StretchingEnlargesAndMirrors) {
    StretchBlt(screen_dc, 0, 0, 8, 2, memory_dc, 0, 0, 4, 1, SRCCOPY);
    // A negative width runs leftwards from x = 4, so 'a' goes to column 3 and 'd' to column 0.
    StretchBlt(screen_dc, 4, 3, -4, 1, memory_dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(shown(), (Picture{"aabbccdd..", "aabbccdd..", "..........", "dcba......",
                                "..........", ".........."}));
}

TEST_F(BlockTransferTest, CopyIsClippedByTheEllipticRegion) {
    HBITMAP big = CreateCompatibleBitmap(screen_dc, 4, 4);
    HDC big_dc = CreateCompatibleDC(screen_dc);
    HGDIOBJ old = SelectObject(big_dc, big);
    HRGN spot = CreateEllipticRgn(0, 0, 4, 4);
    SelectClipRgn(big_dc, spot);
    DeleteObject(spot);
    BitBlt(big_dc, 0, 0, 4, 4, memory_dc, 0, 0, SRCCOPY);
    // The first row of the 4 × 4 ellipse spans columns 1 and 2. The last row stays blank in any
    // case, because the picture has three rows.
    EXPECT_EQ(picture(surface_of(big), {0, 0, 4, 4}, legend()),
              (Picture{".bc.", "efgh", "ijkl", "...."}));
    SelectObject(big_dc, old);
    DeleteDC(big_dc);
    DeleteObject(big);
}

}  // namespace
}  // namespace platform::gdi::testing
