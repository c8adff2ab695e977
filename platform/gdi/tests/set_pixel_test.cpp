// SetPixel takes a short way for the context and colour of the call before; every change between
// two calls (clip, palette, bitmap, journal, the context itself) must still decide the next one.
#include <algorithm>
#include <memory>
#include <ostream>

#include "gdi/journal/drawing_journal.h"
#include "gdi/tests/gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

class SetPixelTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        use_display({PixelFormat::Color256, 8, 4, 96, 96});
        hdc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), hdc); }
    // Reads the stored pixel value, not a colour, so the tests can check what SetPixel wrote apart
    // from what it answered.
    uint32_t at(int32_t x, int32_t y) { return screen().surface().at(x, y); }

    HDC hdc;
};

TEST_F(SetPixelTest, RepeatedColourAnswersTheColourShownEveryTime) {
    for (int x = 0; x < 3; ++x) {
        // The answer is the colour the display really shows, here the nearest one to (250, 5, 5),
        // and not the colour asked for. Repeating the call with the same context and colour must
        // not change that.
        EXPECT_EQ(SetPixel(hdc, x, 0, RGB(250, 5, 5)), RGB(255, 0, 0)) << "call " << x;
        EXPECT_EQ(at(x, 0), red);
    }
    EXPECT_EQ(SetPixel(hdc, 3, 0, RGB(0, 0, 250)), RGB(0, 0, 255));
    EXPECT_EQ(at(3, 0), blue);
}

TEST_F(SetPixelTest, ClipRegionSelectedBetweenCallsDecidesTheNextCall) {
    SetPixel(hdc, 0, 0, RGB(255, 255, 255));
    // The region lets columns 2 and 3 through, so (1, 1) is refused and (2, 1) is drawn, although
    // the colour is the same as in the call before.
    HRGN region = CreateRectRgn(2, 0, 4, 4);
    SelectClipRgn(hdc, region);
    DeleteObject(region);
    EXPECT_EQ(SetPixel(hdc, 1, 1, RGB(255, 255, 255)), CLR_INVALID);
    EXPECT_EQ(SetPixel(hdc, 2, 1, RGB(255, 255, 255)), RGB(255, 255, 255));
    // A null region removes the clipping again.
    SelectClipRgn(hdc, HRGN());
    EXPECT_EQ(SetPixel(hdc, 1, 2, RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(at(1, 1), black);
    EXPECT_EQ(at(2, 1), white);
    EXPECT_EQ(at(1, 2), white);
}

// A palette of two PC_RESERVED entries, which realisation puts at hardware entries 10 and 11.
HPALETTE two_reserved_entries() {
    // LOGPALETTE has room for one entry, so space for the second is added behind it.
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    *logical = {0x300, 2, {{10, 20, 30, PC_RESERVED}}};
    logical->palPalEntry[1] = {40, 50, 60, PC_RESERVED};
    return CreatePalette(logical);
}

TEST_F(SetPixelTest, PaletteSelectedBetweenCallsGivesTheSameIndexItsOwnEntry) {
    EXPECT_EQ(SetPixel(hdc, 0, 0, PALETTEINDEX(1)), RGB(128, 0, 0));
    HPALETTE palette = two_reserved_entries();
    SelectPalette(hdc, palette, FALSE);
    RealizePalette(hdc);
    // Index 1 now means the second entry of the selected palette. It sits at hardware entry 11,
    // which is the value stored, whereas the same index gave dark red before.
    EXPECT_EQ(SetPixel(hdc, 1, 0, PALETTEINDEX(1)), RGB(40, 50, 60));
    EXPECT_EQ(at(0, 0), dark_red);
    EXPECT_EQ(at(1, 0), 11u);
    // Going back to the default palette restores the old meaning of index 1 and frees the other
    // palette for deletion.
    SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_EQ(SetPixel(hdc, 2, 0, PALETTEINDEX(1)), RGB(128, 0, 0));
    DeleteObject(palette);
}

TEST_F(SetPixelTest, AnimationBetweenCallsChangesTheColourAnswered) {
    HPALETTE palette = two_reserved_entries();
    SelectPalette(hdc, palette, FALSE);
    RealizePalette(hdc);
    EXPECT_EQ(SetPixel(hdc, 0, 0, PALETTEINDEX(0)), RGB(10, 20, 30));
    PALETTEENTRY next[2] = {{90, 80, 70, PC_RESERVED}, {40, 50, 60, PC_RESERVED}};
    // The animation changes the colour of the hardware entry in place. The stored value for index
    // 0 therefore stays 10, but the colour answered has to be the new one.
    AnimatePalette(palette, 0, 2, next);
    EXPECT_EQ(SetPixel(hdc, 1, 0, PALETTEINDEX(0)), RGB(90, 80, 70));
    EXPECT_EQ(at(1, 0), 10u);
    SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST_F(SetPixelTest, BitmapSelectedBetweenCallsGetsValuesOfItsOwnFormat) {
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP colour = CreateCompatibleBitmap(hdc, 2, 2);
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, nullptr);
    HGDIOBJ original = SelectObject(memory, colour);
    EXPECT_EQ(SetPixel(memory, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
    SelectObject(memory, mono);
    // Context and colour are the same as in the call before and only the bitmap differs: white is
    // stored as 1 here and as the 256-colour value in the other bitmap.
    EXPECT_EQ(SetPixel(memory, 1, 1, RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(surface_of(colour).at(0, 0), white);
    EXPECT_EQ(surface_of(mono).at(1, 1), 1u);
    // The original bitmap goes back in so that neither of the two is selected when they are
    // deleted.
    SelectObject(memory, original);
    DeleteDC(memory);
    DeleteObject(colour);
    DeleteObject(mono);
}

TEST_F(SetPixelTest, JournalStartedBetweenCallsRecordsTheNextCall) {
    DrawingJournal& journal = session().service<DrawingJournal>();
    SetPixel(hdc, 0, 0, RGB(255, 0, 0));
    journal.start();
    SetPixel(hdc, 1, 0, RGB(255, 0, 0));
    // Only the call after the start is recorded, and the pixel is still drawn as usual.
    ASSERT_EQ(journal.entries().size(), 1u);
    EXPECT_EQ(journal.entries()[0].args, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(at(1, 0), red);
}

TEST_F(SetPixelTest, DeletedContextFails) {
    HDC memory = CreateCompatibleDC(hdc);
    // A fresh memory context holds a 1 × 1 monochrome bitmap, so (0, 0) is the one pixel that can
    // be set.
    EXPECT_EQ(SetPixel(memory, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
    DeleteDC(memory);
    EXPECT_EQ(SetPixel(memory, 0, 0, RGB(255, 255, 255)), CLR_INVALID);
}

// Handle values come back only once every other value has been handed out, so the space is
// filled with pens until the deleted context's value is the only free one.
TEST_F(SetPixelTest, ReusedHandleNamesTheNewContext) {
    HDC first = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 2, 2);
    HGDIOBJ original = SelectObject(first, bitmap);
    SetPixel(first, 0, 0, RGB(255, 255, 255));
    SelectObject(first, original);
    DeleteDC(first);
    std::vector<HPEN> filler;
    // CreatePen returns a null handle once no value is left, which ends the loop.
    while (HPEN pen = CreatePen(PS_SOLID, 1, 0)) {
        filler.push_back(pen);
    }
    auto pen_at_first = std::find_if(filler.begin(), filler.end(),
                                     [&](HPEN pen) { return pen.value() == first.value(); });
    ASSERT_NE(pen_at_first, filler.end());
    EXPECT_EQ(SetPixel(first, 0, 0, 0), CLR_INVALID) << "the value names a pen now";
    // This frees exactly one value, so the next object created has to take it.
    DeleteObject(*pen_at_first);
    HDC second = CreateCompatibleDC(hdc);
    ASSERT_EQ(second.value(), first.value());
    // The new context draws on its own 1×1 monochrome bitmap.
    EXPECT_EQ(SetPixel(second, 1, 1, RGB(255, 255, 255)), CLR_INVALID);
    EXPECT_EQ(SetPixel(second, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
    // Had the first context's state been used for the reused handle, this pixel of its 2 × 2
    // bitmap would have turned white.
    EXPECT_EQ(surface_of(bitmap).at(1, 1), black);
    DeleteDC(second);
}

struct EdgePoint {
    int x;
    int y;
    bool drawn;
    // GoogleTest prints parameters through this operator, so a failure shows the point in readable
    // form.
    friend std::ostream& operator<<(std::ostream& out, const EdgePoint& point) {
        return out << "(" << point.x << ", " << point.y << ")";
    }
};

class WindowEdgeTest : public GdiTest, public ::testing::WithParamInterface<EdgePoint> {};

// A context whose origin and visible rectangle are not the screen's, after a call inside it.
TEST_P(WindowEdgeTest, PointsAroundTheVisibleRectangleAfterACallInside) {
    use_display({PixelFormat::Color256, 16, 12, 96, 96});
    WNDCLASS window_class{};
    window_class.lpfnWndProc = DefWindowProc;
    window_class.lpszClassName = "Canvas";
    RegisterClass(&window_class);
    // Client area 4×3 at (3, 2).
    HWND hwnd = CreateWindow("Canvas", "", WS_POPUP | WS_VISIBLE, 3, 2, 4, 3, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
    HDC dc = GetDC(hwnd);
    ASSERT_TRUE(dc);
    // This call inside the window comes first so that the tested point follows a successful call
    // on the same context with the same colour.
    SetPixel(dc, 1, 1, RGB(255, 255, 255));
    EdgePoint point = GetParam();
    EXPECT_EQ(SetPixel(dc, point.x, point.y, RGB(255, 255, 255)),
              point.drawn ? RGB(255, 255, 255) : CLR_INVALID);
    if (point.drawn) {
        // Client coordinates are offset by the window's origin: client point (3, 2) is screen
        // pixel (6, 4).
        EXPECT_EQ(screen().surface().at(3 + point.x, 2 + point.y), white);
    }
    ReleaseDC(hwnd, dc);
}

// The two drawn points are opposite corners of the 4 × 3 client area, and the next four lie one
// step outside each side. The last two are at (0, 0) and (12, 2) on the screen, so they exist
// there but do not belong to the window.
INSTANTIATE_TEST_SUITE_P(Edges, WindowEdgeTest,
                         ::testing::Values(EdgePoint{0, 0, true}, EdgePoint{3, 2, true},
                                           EdgePoint{-1, 0, false}, EdgePoint{0, -1, false},
                                           EdgePoint{4, 0, false}, EdgePoint{0, 3, false},
                                           EdgePoint{-3, -2, false}, EdgePoint{9, 0, false}));

// One session after another: the second hands out the same handle values again.
class SessionAfterSessionTest : public ::testing::Test {
  protected:
    std::unique_ptr<Session> boot() {
        SessionConfig config;
        config.drives.push_back({'C', folder_.path(), DriveType::Fixed});
        config.state_dir = folder_.path();
        return std::make_unique<Session>(config);
    }

  private:
    // As a member of the fixture, the folder outlives both sessions, which use it as drive C and
    // as their state directory.
    platform::testing::TempFolder folder_;
};

TEST_F(SessionAfterSessionTest, ContextOfAnEndedSessionIsNotFoundInTheNext) {
    HDC old_dc;
    {
        // The inner scope ends the first session before the second one starts.
        std::unique_ptr<Session> first = boot();
        old_dc = GetDC(HWND());
        EXPECT_EQ(SetPixel(old_dc, 0, 0, 0), RGB(0, 0, 0));
    }
    std::unique_ptr<Session> second = boot();
    // The arguments repeat the last successful call exactly, so only the change of session can
    // make this one fail.
    EXPECT_EQ(SetPixel(old_dc, 0, 0, 0), CLR_INVALID);
}

}  // namespace
}  // namespace platform::gdi::testing
