// A session for frame tests: the screen painted green first, so whatever frame painting leaves
// alone shows; windows of class "Test" (no background brush, so their client areas stay as they
// were) served by tasks of their own; and the screen read back in window coordinates.
#pragma once

#include "control_fixture.h"

namespace platform::testing {

inline constexpr COLORREF untouched = RGB(0, 255, 0);

class FrameTest : public ControlTest {
  public:
    // How many pixels of the area (window coordinates) show the colour.
    static int count_in(HWND hwnd, RECT area, COLORREF color) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                count += window_pixel(hwnd, x, y) == color;
            }
        }
        return count;
    }

    static COLORREF window_pixel(HWND hwnd, int x, int y) {
        POINT point = window_point(hwnd, x, y);
        HDC screen = GetDC(HWND());
        COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(HWND(), screen);
        return color;
    }
    // A point of the window in window coordinates ((0, 0) its top-left corner), on the screen.
    static POINT window_point(HWND hwnd, int x, int y) {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return {static_cast<int16_t>(rect.left + x), static_cast<int16_t>(rect.top + y)};
    }

  protected:
    void SetUp() override {
        ControlTest::SetUp();
        HDC screen = GetDC(HWND());
        RECT whole{0, 0, 640, 480};
        HBRUSH green = CreateSolidBrush(untouched);
        FillRect(screen, &whole, green);
        DeleteObject(green);
        ReleaseDC(HWND(), screen);
    }

    HWND open_window(DWORD style, const char* title, RECT place = {40, 30, 240, 150}) {
        HWND hwnd;
        task(title, [this, &hwnd, style, title, place] {
            hwnd =
                CreateWindow("Test", title, style, place.left, place.top, place.right - place.left,
                             place.bottom - place.top, HWND(), HMENU(), instance(), nullptr);
            return run_message_loop();
        });
        settle();
        return hwnd;
    }
};

}  // namespace platform::testing
