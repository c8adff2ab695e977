#include <vector>

#include "gdi_fixture.h"

namespace platform::gdi::testing {
namespace {

class WindowDcTest : public GdiTest {
  protected:
    HWND bordered_window(int x, int y, int width, int height) {
        WNDCLASS window_class;
        window_class.lpfnWndProc = DefWindowProc;
        window_class.lpszClassName = "Canvas";
        RegisterClass(&window_class);
        HWND hwnd = CreateWindow("Canvas", "", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, width,
                                 height, HWND(), HMENU(), HINSTANCE(), nullptr);
        EXPECT_TRUE(hwnd);
        return hwnd;
    }
};

TEST_F(WindowDcTest, AWindowDrawsInItsClientAreaOnly) {
    HWND hwnd = bordered_window(10, 20, 6, 5);
    HDC dc = GetDC(hwnd);
    ASSERT_TRUE(dc);
    RECT everything{-5, -5, 50, 50};
    FillRect(dc, &everything, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    // The border takes one pixel on each side, so the client area is 4×3 at (11, 21).
    EXPECT_EQ(
        picture(screen().surface(), {9, 19, 17, 26}, {{black, '.'}, {white, 'W'}, {red, 'R'}}),
        (std::vector<std::string>{"........",  //
                                  "........",  //
                                  "..RWWW..",  //
                                  "..WWWW..",  //
                                  "..WWWW..",  //
                                  "........",  //
                                  "........"}));
}

TEST_F(WindowDcTest, TheWholeScreenIsTheDesktopsClientArea) {
    use_display({PixelFormat::Color256, 800, 600, 96, 96});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    HDC dc = GetDC(HWND());
    SetPixel(dc, 799, 599, RGB(255, 0, 0));
    EXPECT_EQ(screen().surface().at(799, 599), red);
    EXPECT_EQ(ReleaseDC(HWND(), dc), 1);
}

// A module that draws through a window DC of its own with its palette selected gives the DC back
// before it deletes the palette: the release lets the palette go, so the delete succeeds.
TEST_F(WindowDcTest, ReleasingTheDcLetsItsSelectedPaletteBeDeleted) {
    HWND hwnd = bordered_window(0, 0, 40, 30);
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 2;
    logical->palPalEntry[0] = {200, 10, 10, PC_RESERVED};
    logical->palPalEntry[1] = {10, 200, 10, PC_RESERVED};
    HPALETTE palette = CreatePalette(logical);
    ASSERT_TRUE(palette);
    HDC dc = GetDC(hwnd);
    ASSERT_TRUE(dc);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    EXPECT_FALSE(DeleteObject(palette)) << "still selected";
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    EXPECT_TRUE(DeleteObject(palette));
    // A fresh DC of the window starts with the default palette again.
    HDC again = GetDC(hwnd);
    HPALETTE current = SelectPalette(again, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_EQ(HGDIOBJ(current), GetStockObject(DEFAULT_PALETTE));
    ReleaseDC(hwnd, again);
}

}  // namespace
}  // namespace platform::gdi::testing
