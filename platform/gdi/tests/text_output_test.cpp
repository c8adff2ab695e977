/*
 * Draws text through GDI calls on a 40 by 30 screen in 256 colors and compares the resulting
 * pixels with literal expectations. The fixture takes the screen's context after setting the
 * display and paints it blue, so that black ink, white cells and red fills stand out. Tests then
 * select a font and modes, draw, and read the surface back as rows of characters or as the
 * smallest box around the ink. The measuring and system color tests mostly check returned numbers
 * instead.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

using Picture = std::vector<std::string>;

// A small blue screen, written on through the screen's context.
class TextOutputTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 40, 30, 96, 96});
        hdc = GetDC(HWND());
        clear(RGB(0, 0, 255));
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }

    void clear(COLORREF color) {
        // Must match the size given to use_display; the right and bottom edges are exclusive.
        RECT all{0, 0, 40, 30};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
    }
    Picture shown(Rect area) {
        return picture(screen().surface(), area,
                       {{black, '#'}, {white, '.'}, {blue, 'b'}, {red, 'r'}});
    }
    // The smallest box holding every pixel of the value.
    Rect ink_box(uint32_t value) {
        const Surface& surface = screen().surface();
        // Starts inside out, so the first match sets all four edges through min and max. Without a
        // match it comes back as {40, 30, 0, 0}, which the measuring test relies on.
        Rect box{surface.width(), surface.height(), 0, 0};
        for (int32_t y = 0; y < surface.height(); ++y) {
            for (int32_t x = 0; x < surface.width(); ++x) {
                if (surface.at(x, y) == value) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    HDC hdc;
};

TEST_F(TextOutputTest, TextOutDrawsTheGlyphInsideAnOpaqueCell) {
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    EXPECT_TRUE(TextOut(hdc, 1, 1, "I", 1));
    EXPECT_EQ(shown({0, 0, 6, 14}),
              (Picture{"bbbbbb", "b...bb", "b...bb", "b.#.bb", "b.#.bb", "b.#.bb", "b.#.bb",
                       "b.#.bb", "b.#.bb", "b.#.bb", "b.#.bb", "b...bb", "b...bb", "bbbbbb"}));
}

TEST_F(TextOutputTest, TransparentTextLeavesTheBackgroundAndTheSystemFontIsBold) {
    // No font is selected here, so the context's default one draws. An 'r' in the picture would
    // mean the cell was filled despite the transparent mode.
    SetBkMode(hdc, TRANSPARENT);
    SetBkColor(hdc, RGB(255, 0, 0));
    TextOut(hdc, 1, 1, "I", 1);
    EXPECT_EQ(shown({0, 0, 7, 16}),
              (Picture{"bbbbbbb", "bbbbbbb", "bbbbbbb", "bb##bbb", "bb##bbb", "bb##bbb", "bb##bbb",
                       "bb##bbb", "bb##bbb", "bb##bbb", "bb##bbb", "bb##bbb", "bb##bbb", "bb##bbb",
                       "bbbbbbb", "bbbbbbb"}));
}

TEST_F(TextOutputTest, TextIsClippedToTheScreenAndIgnoresTheDrawMode) {
    SetROP2(hdc, R2_NOT);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    // Cell rows 2 to 4 land on screen rows 27 to 29 and the rest falls below the screen; the first
    // three columns lie left of it.
    EXPECT_TRUE(TextOut(hdc, -3, 25, "A", 1));
    EXPECT_EQ(shown({0, 26, 4, 30}), (Picture{"bbbb", "#bbb", "#bbb", "b#bb"}));
}

TEST_F(TextOutputTest, ExtTextOutFillsTheWholeRectangleAndClipsTheTextToIt) {
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    SetBkColor(hdc, RGB(255, 0, 0));
    SetTextColor(hdc, RGB(255, 255, 255));
    RECT rect{2, 2, 10, 8};
    // The cells start at x 0 and 3, with ink in columns 1 and 4. Column 1 lies left of the
    // rectangle and is cut; column 4 shows on rows 2 to 7, and the red fill runs on past the text
    // to column 9.
    EXPECT_TRUE(ExtTextOut(hdc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, "II", 2, nullptr));
    Picture expected(10, "bbbbbbbbbbbb");
    for (int y = 2; y < 8; ++y) {
        expected[size_t(y)] = "bbrr.rrrrrbb";
    }
    EXPECT_EQ(shown({0, 0, 12, 10}), expected);
}

TEST_F(TextOutputTest, ExtTextOutPlacesCharactersAtTheGivenAdvances) {
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(hdc, TRANSPARENT);
    const int16_t advances[] = {10, 10};
    // The second dot starts at pen position 10 whatever the glyph's own advance, so the ink
    // columns are 1 and 11.
    ExtTextOut(hdc, 0, 0, 0, nullptr, "..", 2, advances);
    EXPECT_EQ(shown({0, 9, 12, 10}), (Picture{"b#bbbbbbbbb#"}));
}

struct PlacementCase {
    UINT format;
    RECT rect;
    Rect ink;
};

// Centering rounds down: (20 - 3) / 2 puts the cell at x 8 and the ink at 9, (20 - 12) / 2 puts it
// at y 4 and the ink at 6. The last case lacks DT_SINGLELINE, so DT_BOTTOM has no effect and the
// ink starts at 4 + 2 = 6.
TEST_F(TextOutputTest, DrawTextPlacesASingleLineByItsFormat) {
    for (const PlacementCase& c : {
             // An 'I' is a cell 3 wide and 12 high with ink in its second column, rows 2 to 9.
             PlacementCase{DT_SINGLELINE, {0, 0, 20, 20}, {1, 2, 2, 10}},
             PlacementCase{DT_SINGLELINE | DT_CENTER | DT_VCENTER, {0, 0, 20, 20}, {9, 6, 10, 14}},
             PlacementCase{DT_SINGLELINE | DT_CENTER | DT_VCENTER, {0, 0, 21, 21}, {10, 6, 11, 14}},
             PlacementCase{DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {0, 0, 20, 20}, {18, 10, 19, 18}},
             PlacementCase{DT_RIGHT | DT_BOTTOM, {4, 4, 20, 20}, {18, 6, 19, 14}},
         }) {
        // ink_box scans the whole screen, so the ink of the previous case has to go first.
        clear(RGB(0, 0, 255));
        SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
        SetBkMode(hdc, TRANSPARENT);
        RECT rect = c.rect;
        EXPECT_EQ(DrawText(hdc, "I", -1, &rect, c.format), 12);
        EXPECT_EQ(ink_box(black), c.ink) << "format " << c.format;
    }
}

TEST_F(TextOutputTest, DrawTextClipsToItsRectangleUnlessToldNotTo) {
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(hdc, TRANSPARENT);
    RECT rect{0, 0, 2, 5};
    DrawText(hdc, "b", 1, &rect, DT_SINGLELINE);
    EXPECT_EQ(ink_box(black), (Rect{0, 2, 1, 5}));
    DrawText(hdc, "b", 1, &rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(ink_box(black), (Rect{0, 2, 5, 10}));
}

struct MeasureCase {
    const char* text;
    UINT format;
    int width;  // of the rectangle given
    int height;
    int fitted_width;
};

TEST_F(TextOutputTest, DrawTextMeasuresLinesAndWordBreaks) {
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    // 'a', 'c', 'e' advance 5 pixels, 'b', 'd', 'g', 'h' 6, 'f' 4, '&' 8, a space 3; a line is
    // 12 high.
    for (const MeasureCase& c : {
             // At width 30, "aa bb" takes 10 + 3 + 12 = 25 and "dd" wraps; at 24 each word gets
             // its own line. Spaces at a break do not count toward the width, a word too long for
             // the rectangle is not split, an empty line still adds 12, and "&&" measures as one
             // '&'.
             MeasureCase{"aa bb dd", DT_SINGLELINE, 10, 12, 40},
             MeasureCase{"aa bb dd", DT_WORDBREAK, 30, 24, 25},
             MeasureCase{"aa bb dd", DT_WORDBREAK, 24, 36, 12},
             MeasureCase{"aa   bb", DT_WORDBREAK, 20, 24, 12},
             MeasureCase{"abcdefgh", DT_WORDBREAK, 10, 12, 43},
             MeasureCase{"a\r\nbbb\nc", 0, 5, 36, 18},
             MeasureCase{"a\n\nb", 0, 5, 36, 6},
             MeasureCase{"a&&b", DT_SINGLELINE, 5, 12, 5 + 8 + 6},
             MeasureCase{"&ab", DT_SINGLELINE, 5, 12, 11},
             MeasureCase{"&ab", DT_SINGLELINE | DT_NOPREFIX, 5, 12, 8 + 5 + 6},
         }) {
        RECT rect{3, 4, int16_t(3 + c.width), 5};
        EXPECT_EQ(DrawText(hdc, c.text, -1, &rect, c.format | DT_CALCRECT), c.height) << c.text;
        EXPECT_EQ(rect.right - rect.left, c.fitted_width) << c.text;
        EXPECT_EQ(rect.bottom - rect.top, c.height) << c.text;
    }
    EXPECT_EQ(ink_box(black), (Rect{40, 30, 0, 0})) << "measuring draws nothing";
}

TEST_F(TextOutputTest, DrawTextUnderlinesTheMnemonicCharacter) {
    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(hdc, TRANSPARENT);
    RECT rect{0, 0, 30, 20};
    DrawText(hdc, "&Ab", -1, &rect, DT_SINGLELINE);
    EXPECT_EQ(shown({0, 11, 13, 12}), (Picture{"#######bbbbbb"}));
}

TEST_F(TextOutputTest, UnderlinedFontsUnderlineEveryCell) {
    HFONT font = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ previous = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 0, 0, "ab", 2);
    EXPECT_EQ(shown({0, 11, 13, 12}), (Picture{"###########bb"}));
    // A font still selected in a context must not be deleted, so the previous one goes back first.
    SelectObject(hdc, previous);
    DeleteObject(font);
}

TEST_F(TextOutputTest, SystemColorsComeFromTheTableAndCanBeChanged) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(99), 0u);
    const int indices[] = {COLOR_WINDOW, 99};
    const COLORREF colors[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    // Passes an index outside the table beside a valid one; the valid entry must still take
    // effect.
    SetSysColors(2, indices, colors);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
}

}  // namespace
}  // namespace platform::gdi::testing
