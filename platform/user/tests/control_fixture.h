// A session for control tests: a task that opens a visible parent window (class "Test", which
// records what it receives), builds controls in it and serves its messages with key translation;
// a user at the keyboard and mouse; and what the screen shows, read back as colours.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "display/headless_display.h"
#include "user/input/system_input.h"
#include "user_test.h"

namespace platform::testing {

class ControlTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }

    // The parent is a 320 × 240 pop-up at the screen's top-left corner, so client and screen
    // coordinates agree.
    HWND open_parent(const std::function<void(HWND parent)>& build) {
        HWND parent;
        task("dialog", [this, &parent, build] {
            parent = CreateWindow("Test", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, HWND(),
                                  HMENU(), instance(), nullptr);
            build(parent);
            MSG msg;
            while (GetMessage(&msg, HWND(), 0, 0)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            return 0;
        });
        settle();
        return parent;
    }

    // Call inside `build`.
    HWND control(HWND parent, const char* class_name, const char* text, DWORD style, RECT place,
                 int id) {
        return CreateWindow(class_name, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, parent,
                            HMENU(static_cast<uint16_t>(id)), instance(), nullptr);
    }

    void settle() { run_expecting(RunOutcome::Idle); }

    SystemInput& input() { return session().service<SystemInput>(); }
    void press(int key) {
        input().key(key, true);
        input().key(key, false);
        settle();
    }
    void with_shift(int key) {
        input().key(VK_SHIFT, true);
        press(key);
        input().key(VK_SHIFT, false);
        settle();
    }
    void type(std::string_view text) {
        for (char character : text) {
            WORD scan = VkKeyScan(character);
            bool shift = (HIBYTE(scan) & 1) != 0;
            if (shift) {
                input().key(VK_SHIFT, true);
            }
            input().key(LOBYTE(scan), true);
            input().key(LOBYTE(scan), false);
            if (shift) {
                input().key(VK_SHIFT, false);
            }
        }
        settle();
    }
    // A point of the window in its client coordinates, on the screen.
    POINT on_screen(HWND hwnd, int x, int y) {
        POINT point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(hwnd, &point);
        return point;
    }
    void mouse(UINT message, HWND hwnd, int x, int y) {
        input().mouse(message, on_screen(hwnd, x, y));
        settle();
    }
    void click(HWND hwnd, int x, int y) {
        mouse(WM_LBUTTONDOWN, hwnd, x, y);
        mouse(WM_LBUTTONUP, hwnd, x, y);
    }
    void click_centre(HWND hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        click(hwnd, client.right / 2, client.bottom / 2);
    }

    // What the screen shows at a point of the window's client area.
    COLORREF pixel(HWND hwnd, int x, int y) {
        POINT point = on_screen(hwnd, x, y);
        HDC screen = GetDC(HWND());
        COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(HWND(), screen);
        return color;
    }
    // How many pixels of the window's client area show the colour.
    int count_pixels(HWND hwnd, COLORREF color) {
        RECT client;
        GetClientRect(hwnd, &client);
        int count = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                count += pixel(hwnd, x, y) == color;
            }
        }
        return count;
    }

    // The notification codes the parent got from the control, in order.
    std::vector<WORD> notifications(HWND parent, HWND from) {
        std::vector<WORD> codes;
        for (const Received& entry : received(parent, WM_COMMAND)) {
            if (LOWORD(entry.lparam) == from.value()) {
                codes.push_back(HIWORD(entry.lparam));
            }
        }
        return codes;
    }

    // Parents fill their background with the button face colour, as dialogs look.
    void paint_parents_grey() {
        on([](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_ERASEBKGND) {
                return std::nullopt;
            }
            RECT whole{0, 0, 320, 240};
            HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
            FillRect(HDC(wparam), &whole, face);
            DeleteObject(face);
            return TRUE;
        });
    }

    // The screen written as a PNG into the test's build folder.
    void save_screen(const std::string& name) {
        auto& display = session().service<display::HeadlessDisplay>();
        std::optional<std::string> error =
            display.save_png(std::filesystem::path(CONTROL_PICTURE_DIR) / name);
        EXPECT_FALSE(error) << *error;
    }
};

}  // namespace platform::testing
