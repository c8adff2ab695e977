/*
 * Switches the drawing journal on around GDI calls and compares its entries with what was called.
 * An entry names the call and its target and holds the arguments, the colours both as given and as
 * resolved for the surface, the mode and whether a clip region applied. State set beforehand, such
 * as the pen, the current position or the clip region, is seen through the entry of the drawing
 * call that uses it.
 */
#include "gdi/journal/drawing_journal.h"
#include "gdi/journal/surface_access.h"
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

class JournalTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 16, 8, 96, 96});
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }
    DrawingJournal& journal() { return session().service<DrawingJournal>(); }

    HDC hdc;
};

TEST_F(JournalTest, NothingIsRecordedWhileTheJournalIsOff) {
    // One call comes before the start and one after the stop, so neither may leave an entry.
    SetPixel(hdc, 1, 1, RGB(255, 0, 0));
    journal().start();
    journal().stop();
    LineTo(hdc, 5, 5);
    EXPECT_TRUE(journal().entries().empty());
}

TEST_F(JournalTest, CallsAreRecordedWithGivenAndResolvedColours) {
    journal().start();
    SetPixel(hdc, 16, 2, RGB(255, 0, 0));  // beyond the right edge: called, nothing drawn
    HPEN pen = CreatePen(PS_SOLID, 3, PALETTEINDEX(4));
    HGDIOBJ old_pen = SelectObject(hdc, pen);
    MoveTo(hdc, 1, 2);
    LineTo(hdc, 6, 2);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 0, 0, 4, 4);
    SelectObject(hdc, old_pen);
    // The pen was deselected in the line above; a pen should not be deleted while a context still
    // uses it.
    DeleteObject(pen);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 2, 3, "Hi", 2);
    // Creating and selecting objects, MoveTo and SetBkMode add no entries; the four are SetPixel,
    // LineTo, Rectangle and TextOut.
    ASSERT_EQ(journal().entries().size(), 4u);

    const JournalEntry& pixel = journal().entries()[0];
    EXPECT_EQ(pixel.call, "SetPixel");
    EXPECT_EQ(pixel.target, "screen");
    EXPECT_EQ(pixel.args, (std::vector<int32_t>{16, 2}));
    // SetPixel uses no pen, but its colour is recorded in the pen field: first as given, then as
    // the stored pixel value.
    EXPECT_EQ(pixel.pen, (JournalColor{RGB(255, 0, 0), red}));

    const JournalEntry& line = journal().entries()[1];
    EXPECT_EQ(line.call, "LineTo");
    // The start point comes from the current position that MoveTo set, followed by the end point
    // passed to LineTo.
    EXPECT_EQ(line.args, (std::vector<int32_t>{1, 2, 6, 2}));
    EXPECT_EQ(line.pen, (JournalColor{PALETTEINDEX(4), 4}));
    EXPECT_EQ(line.pen_width, 3);
    EXPECT_EQ(line.mode, R2_COPYPEN);

    const JournalEntry& box = journal().entries()[2];
    EXPECT_EQ(box.call, "Rectangle");
    EXPECT_TRUE(box.pen);
    EXPECT_FALSE(box.brush) << "a hollow brush paints nothing";

    const JournalEntry& text = journal().entries()[3];
    EXPECT_EQ(text.call, "TextOut");
    EXPECT_EQ(text.text, "Hi");
    // For text the pen field holds the text colour and the brush field the background, which is
    // empty in transparent mode.
    EXPECT_EQ(text.pen, (JournalColor{RGB(0, 0, 0), black}));
    EXPECT_FALSE(text.brush) << "transparent background";
}

TEST_F(JournalTest, MemoryTargetsClipsAndBlockTransfersAreNamed) {
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 4, 4);
    SelectObject(memory, bitmap);
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(memory, region);
    // SelectClipRgn works on a copy of the region, so the original can be deleted at once.
    DeleteObject(region);
    journal().start();
    RECT rect{0, 0, 4, 4};
    FillRect(memory, &rect, HBRUSH(GetStockObject(WHITE_BRUSH)));
    BitBlt(hdc, 1, 1, 4, 4, memory, 0, 0, SRCCOPY);
    ASSERT_EQ(journal().entries().size(), 2u);
    const JournalEntry& fill = journal().entries()[0];
    char target[24];
    // Handle values are known only at run time, so the expected name is built from the handle.
    std::snprintf(target, sizeof target, "bitmap 0x%04X", bitmap.value());
    EXPECT_EQ(fill.target, target);
    EXPECT_TRUE(fill.clip_region);
    EXPECT_EQ(fill.brush, (JournalColor{RGB(255, 255, 255), white}));
    const JournalEntry& blit = journal().entries()[1];
    EXPECT_EQ(blit.call, "BitBlt");
    // The destination rectangle comes first, then the source rectangle, whose size equals the
    // destination's because BitBlt does not stretch.
    EXPECT_EQ(blit.args, (std::vector<int32_t>{1, 1, 4, 4, 0, 0, 4, 4}));
    EXPECT_EQ(blit.mode, int(SRCCOPY));
    char source[16];
    std::snprintf(source, sizeof source, "dc 0x%04X", memory.value());
    EXPECT_EQ(blit.text, source);
    // The clip region belongs to the memory context, which is only the source here.
    EXPECT_FALSE(blit.clip_region);

    ASSERT_NE(gdi::surface_of(bitmap), nullptr);
    // The region covers columns and rows 0 and 1, so (1, 1) was filled and (3, 3) was not. The
    // blit moved everything by one, which puts bitmap pixel (1, 1) at (2, 2) on the screen.
    EXPECT_EQ(gdi::surface_of(bitmap)->at(1, 1), white);
    EXPECT_EQ(gdi::surface_of(bitmap)->at(3, 3), black) << "outside the clip region";
    EXPECT_EQ(gdi::surface_of(hdc)->at(2, 2), white);
    EXPECT_EQ(gdi::surface_of(HBITMAP(0x4321)), nullptr);
    // The context goes first so that the bitmap is no longer selected when it is deleted.
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(JournalTest, AStretchedDibIsRecordedWithBothRectanglesAndItsClip) {
    // Header, colour table and rows must follow each other in memory, because the struct is passed
    // as a BITMAPINFO. Colours are stored blue, green, red, so {0, 0, 255} is red. Each row is
    // padded to four bytes and its leftmost pixel is the top bit: 0x40 gives colours 0 and 1, 0x80
    // gives 1 and 0.
    const struct {
        BITMAPCOREHEADER header;
        RGBTRIPLE colours[2];
        uint8_t rows[2][4];
    } dib{{sizeof(BITMAPCOREHEADER), 2, 2, 1, 1}, {{0, 0, 255}, {255, 0, 0}}, {{0x40}, {0x80}}};
    HRGN region = CreateEllipticRgn(0, 0, 8, 8);
    SelectClipRgn(hdc, region);
    DeleteObject(region);
    journal().start();
    StretchDIBits(hdc, 1, 2, 8, 6, 0, 0, 2, 2, dib.rows, reinterpret_cast<const BITMAPINFO*>(&dib),
                  DIB_RGB_COLORS, SRCCOPY);
    ASSERT_EQ(journal().entries().size(), 1u);
    const JournalEntry& stretch = journal().entries()[0];
    EXPECT_EQ(stretch.call, "StretchDIBits");
    EXPECT_EQ(stretch.target, "screen");
    EXPECT_EQ(stretch.args, (std::vector<int32_t>{1, 2, 8, 6, 0, 0, 2, 2}));
    EXPECT_EQ(stretch.mode, int(SRCCOPY));
    EXPECT_TRUE(stretch.clip_region);
    SelectClipRgn(hdc, HRGN());
}

}  // namespace
}  // namespace platform::gdi::testing
