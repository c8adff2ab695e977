// A session for overlapping windows: the screen starts in the desktop's colour, message boxes are
// windows, and windows of class "Solid" fill their whole client area with a colour of their own
// whenever they paint, whatever part of it needs painting. The screen is read back as colours.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "dialog_fixture.h"
#include "user/input/system_input.h"
#include "user/message_box/box_window.h"
#include "user/message_box/message_boxes.h"

namespace platform::testing {

class OverlapTest : public DialogTest {
  public:
    static COLORREF screen_pixel(int x, int y) {
        HDC screen = GetDC(HWND());
        COLORREF color = GetPixel(screen, x, y);
        ReleaseDC(HWND(), screen);
        return color;
    }
    // The colours of the area (screen coordinates), row by row.
    static std::vector<COLORREF> screen_pixels(const RECT& area) {
        std::vector<COLORREF> colors;
        HDC screen = GetDC(HWND());
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                colors.push_back(GetPixel(screen, x, y));
            }
        }
        ReleaseDC(HWND(), screen);
        return colors;
    }
    static int count_in(const RECT& area, COLORREF color) {
        std::vector<COLORREF> colors = screen_pixels(area);
        return static_cast<int>(std::count(colors.begin(), colors.end(), color));
    }
    static RECT window_rect(HWND hwnd) {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    static RECT client_on_screen(HWND hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        POINT corner{};
        ClientToScreen(hwnd, &corner);
        return {static_cast<int16_t>(corner.x), static_cast<int16_t>(corner.y),
                static_cast<int16_t>(corner.x + client.right),
                static_cast<int16_t>(corner.y + client.bottom)};
    }

  protected:
    void SetUp() override {
        DialogTest::SetUp();
        register_class("Test");
        session().service<MessageBoxes>().set_presenter(present_in_window);
        solid_colors().clear();
        HDC screen = GetDC(HWND());
        RECT whole{0, 0, 640, 480};
        HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
        FillRect(screen, &whole, brush);
        DeleteObject(brush);
        ReleaseDC(HWND(), screen);
    }

    struct Solid {
        COLORREF color;
        RECT place;
        DWORD style = WS_POPUP | WS_VISIBLE;
    };
    // A window of class "Solid" and children of it, made and served by one task of its own; the
    // handles in the order given.
    std::vector<HWND> open_family(std::vector<Solid> family) {
        register_solid_class();
        std::vector<HWND> made;
        task("solid", [this, &made, family] {
            for (const Solid& solid : family) {
                HWND parent = made.empty() ? HWND() : made.front();
                HWND hwnd = CreateWindow("Solid", "", solid.style & ~WS_VISIBLE, solid.place.left,
                                         solid.place.top, solid.place.right - solid.place.left,
                                         solid.place.bottom - solid.place.top, parent, HMENU(),
                                         instance(), nullptr);
                solid_colors()[hwnd.value()] = solid.color;
                if (solid.style & WS_VISIBLE) {
                    ShowWindow(hwnd, SW_SHOWNA);
                }
                made.push_back(hwnd);
            }
            return run_message_loop();
        });
        run_expecting(RunOutcome::Idle);
        return made;
    }
    HWND open_solid(COLORREF color, RECT place, DWORD style = WS_POPUP | WS_VISIBLE) {
        return open_family({{color, place, style}}).front();
    }

    static std::map<uint16_t, COLORREF>& solid_colors() {
        static std::map<uint16_t, COLORREF> colors;
        return colors;
    }

  private:
    void register_solid_class() {
        WNDCLASS wc;
        wc.lpfnWndProc = solid_procedure;
        wc.hInstance = instance();
        wc.lpszClassName = "Solid";
        RegisterClass(&wc);
    }

    static LRESULT solid_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message != WM_PAINT) {
            return DefWindowProc(hwnd, message, wparam, lparam);
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(solid_colors()[hwnd.value()]);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        return 0;
    }
};

}  // namespace platform::testing
