/*
 * Checks how colour references become pixel values and how logical palettes share the hardware
 * palette. The parameterised test sends one reference through lookup, drawing and reading back in
 * each pixel format. The palette tests build palettes with reserved_ramp(), select and realise
 * them, and then look at surface values or at the colours read back. A palette has to be selected
 * before it is realised, and deselected before it can be deleted.
 */
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

// One colour reference in one format, with the stored value and the visible colour kept apart: in
// 256 colours, red is stored as 249 but answered as RGB(255, 0, 0).
struct ColorCase {
    PixelFormat format;
    COLORREF requested;
    uint32_t stored;  // the pixel value SetPixel stores
    COLORREF shown;   // what GetNearestColor and SetPixel answer
};

class ColorResolutionTest : public GdiTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorResolutionTest, OneNearestColourRuleForEveryReference) {
    const ColorCase& c = GetParam();
    // Done before GetDC, while the display setup can still be changed.
    use_display({c.format, 16, 16, 96, 96});
    HDC hdc = GetDC(HWND());
    EXPECT_EQ(GetNearestColor(hdc, c.requested), c.shown);
    // SetPixel answers the colour that was really drawn, not the one requested, so it must match
    // GetNearestColor and the later GetPixel.
    EXPECT_EQ(SetPixel(hdc, 3, 4, c.requested), c.shown);
    EXPECT_EQ(screen().surface().at(3, 4), c.stored);
    EXPECT_EQ(GetPixel(hdc, 3, 4), c.shown);
    ReleaseDC(HWND(), hdc);
}

// Grey 68 is 60 away from 128 but 68 away from 0 in each channel, so it goes to dark grey rather
// than black. PALETTEINDEX(20) is past the 20 entries of the default palette and falls back to
// entry 0.
INSTANTIATE_TEST_SUITE_P(
    References, ColorResolutionTest,
    ::testing::Values(
        // 256 colours: plain colours go to the nearest of the 20 static colours.
        ColorCase{PixelFormat::Color256, RGB(255, 0, 0), 249, RGB(255, 0, 0)},
        ColorCase{PixelFormat::Color256, RGB(68, 68, 68), 248, RGB(128, 128, 128)},
        ColorCase{PixelFormat::Color256, RGB(30, 10, 10), 0, RGB(0, 0, 0)},
        // Entries 10..19 of the default palette sit at hardware 246..255.
        ColorCase{PixelFormat::Color256, PALETTEINDEX(1), 1, RGB(128, 0, 0)},
        ColorCase{PixelFormat::Color256, PALETTEINDEX(16), 252, RGB(0, 0, 255)},
        ColorCase{PixelFormat::Color256, PALETTEINDEX(19), 255, RGB(255, 255, 255)},
        ColorCase{PixelFormat::Color256, PALETTEINDEX(20), 0, RGB(0, 0, 0)},
        ColorCase{PixelFormat::Color256, PALETTERGB(250, 5, 5), 249, RGB(255, 0, 0)},
        // 16 colours: the standard table, index i and 15 − i complementary.
        ColorCase{PixelFormat::Color16, RGB(255, 0, 0), 9, RGB(255, 0, 0)},
        ColorCase{PixelFormat::Color16, PALETTEINDEX(16), 12, RGB(0, 0, 255)},
        ColorCase{PixelFormat::Color16, PALETTERGB(192, 220, 192), 7, RGB(192, 192, 192)},
        // Monochrome: dark requests black, the rest white.
        ColorCase{PixelFormat::Mono, RGB(0, 0, 0), 0, RGB(0, 0, 0)},
        ColorCase{PixelFormat::Mono, RGB(0, 255, 255), 1, RGB(255, 255, 255)},
        ColorCase{PixelFormat::Mono, RGB(128, 0, 0), 0, RGB(0, 0, 0)},
        // True colour: exact.
        ColorCase{PixelFormat::TrueColor, RGB(68, 68, 68), RGB(68, 68, 68), RGB(68, 68, 68)},
        ColorCase{PixelFormat::TrueColor, PALETTEINDEX(8), RGB(192, 220, 192),
                  RGB(192, 220, 192)}));

class PaletteTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }

    // A palette of `count` PC_RESERVED entries with red = index.
    static HPALETTE reserved_ramp(WORD count) {
        // LOGPALETTE ends in an array of one entry, so a longer palette needs a raw buffer with
        // room behind it. This one is large enough for a count of up to 256, the range in which
        // BYTE(i) stays distinct.
        std::vector<uint8_t> memory(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
        auto* palette = reinterpret_cast<LOGPALETTE*>(memory.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = count;
        PALETTEENTRY* entries = palette->palPalEntry;
        for (WORD i = 0; i < count; ++i) {
            entries[i] = {BYTE(i), 0, 0, PC_RESERVED};
        }
        return CreatePalette(palette);
    }
    HDC hdc;
};

TEST_F(PaletteTest, RealisedReservedEntriesTakeFreeHardwareEntriesInOrder) {
    HPALETTE palette = reserved_ramp(236);
    ASSERT_TRUE(palette);
    SelectPalette(hdc, palette, FALSE);
    // The 20 static colours leave 256 − 20 = 236 free hardware entries, so the whole ramp fits.
    // Realising again maps nothing new and answers 0.
    EXPECT_EQ(RealizePalette(hdc), 236u);
    EXPECT_EQ(RealizePalette(hdc), 0u);
    EXPECT_EQ(SetPixel(hdc, 0, 0, PALETTEINDEX(0)), RGB(0, 0, 0));
    SetPixel(hdc, 1, 0, PALETTEINDEX(235));
    // Free entries start at 10, so logical entry i sits at 10 + i: entry 0 at 10 and entry 235 at
    // 245.
    EXPECT_EQ(screen().surface().at(0, 0), 10u);
    EXPECT_EQ(screen().surface().at(1, 0), 245u);
    EXPECT_EQ(GetPixel(hdc, 1, 0), RGB(235, 0, 0));
    // Selecting the default palette releases this one, without which DeleteObject would refuse it.
    SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteTest, AnimationRecoloursPixelsAlreadyDrawn) {
    HPALETTE palette = reserved_ramp(236);
    SelectPalette(hdc, palette, FALSE);
    UnrealizeObject(palette);
    RealizePalette(hdc);
    RECT old_rectangle{0, 0, 4, 4};
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(7));
    FillRect(hdc, &old_rectangle, brush);
    std::vector<PALETTEENTRY> entries(236);
    GetPaletteEntries(palette, 0, 236, entries.data());
    // Changes one entry from red 7 to green 200; the other 235 are passed back as they were read.
    entries[7] = {0, 200, 0, PC_RESERVED};
    EXPECT_TRUE(AnimatePalette(palette, 0, 236, entries.data()));
    // Nothing is redrawn in between: the pixels keep their index, and the hardware entry behind it
    // has a new colour.
    EXPECT_EQ(GetPixel(hdc, 2, 2), RGB(0, 200, 0));
    EXPECT_EQ(GetNearestColor(hdc, PALETTEINDEX(7)), RGB(0, 200, 0));
    SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(brush);
    DeleteObject(palette);
}

TEST_F(PaletteTest, AnimationLeavesEntriesWithoutReservedFlagAlone) {
    // LOGPALETTE already contains the first entry, so space for one more makes two.
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    *logical = {0x300, 2, {{10, 20, 30, 0}}};
    logical->palPalEntry[1] = {40, 50, 60, PC_RESERVED};
    HPALETTE palette = CreatePalette(logical);
    PALETTEENTRY next[2] = {{1, 1, 1, 0}, {2, 2, 2, 0}};
    AnimatePalette(palette, 0, 2, next);
    PALETTEENTRY now[2];
    ASSERT_EQ(GetPaletteEntries(palette, 0, 2, now), 2u);
    EXPECT_EQ(now[0].peRed, 10);
    // Entry 1 takes the new colour but keeps PC_RESERVED, although the new values carry no flags.
    // Entry 0 was created without the flag and keeps its red of 10.
    EXPECT_EQ(now[1].peRed, 2);
    EXPECT_EQ(now[1].peFlags, PC_RESERVED);
    DeleteObject(palette);
}

TEST_F(PaletteTest, ForegroundPaletteTakesTheFreeEntriesBack) {
    HPALETTE first = reserved_ramp(200);
    HPALETTE second = reserved_ramp(100);
    HDC other = CreateCompatibleDC(hdc);
    SelectPalette(hdc, first, FALSE);
    EXPECT_EQ(RealizePalette(hdc), 200u);
    // TRUE asks for a background palette, which may not take entries from the first one: 236 − 200
    // = 36.
    SelectPalette(other, second, TRUE);
    // In the background only the 36 entries nobody holds are left.
    EXPECT_EQ(RealizePalette(other), 36u);
    SelectPalette(other, second, FALSE);
    // Forgets the mapping made in the background, so that the next call maps all 100 entries
    // afresh, now with foreground rights.
    UnrealizeObject(second);
    EXPECT_EQ(RealizePalette(other), 100u);
    SetPixel(other, 0, 0, PALETTEINDEX(0));
    // Deleting the context also lets go of the second palette, which can then be deleted below.
    DeleteDC(other);
    SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(PaletteTest, SelectedPaletteIsNotDeleted) {
    HPALETTE palette = reserved_ramp(4);
    HPALETTE previous = SelectPalette(hdc, palette, FALSE);
    EXPECT_EQ(HGDIOBJ(previous), GetStockObject(DEFAULT_PALETTE));
    // The refusal must leave the palette usable, because the next line gets the same handle back
    // from the context.
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_EQ(SelectPalette(hdc, previous, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteTest, RejectsMalformedPalettes) {
    // Breaks one rule at a time: the version must be 0x300, there must be at least one entry, and
    // the pointer must not be null.
    LOGPALETTE wrong_version{0x200, 1, {{0, 0, 0, 0}}};
    LOGPALETTE empty{0x300, 0, {{0, 0, 0, 0}}};
    EXPECT_FALSE(CreatePalette(&wrong_version));
    EXPECT_FALSE(CreatePalette(&empty));
    EXPECT_FALSE(CreatePalette(nullptr));
}

TEST_F(PaletteTest, SystemPaletteHoldsStaticColoursAtBothEnds) {
    PALETTEENTRY entries[20];
    // Reads hardware entries 246 to 255, so entries[9] is white at 255 and entries[3] is red at
    // 249. The second read covers 0 to 9, where entry 7 is light grey.
    ASSERT_EQ(GetSystemPaletteEntries(hdc, 246, 10, entries), 10u);
    EXPECT_EQ(entries[9].peRed, 255);
    EXPECT_EQ(entries[3].peRed, 255);
    EXPECT_EQ(entries[3].peGreen, 0);
    ASSERT_EQ(GetSystemPaletteEntries(hdc, 0, 10, entries), 10u);
    EXPECT_EQ(entries[7].peRed, 192);
}

}  // namespace
}  // namespace platform::gdi::testing
