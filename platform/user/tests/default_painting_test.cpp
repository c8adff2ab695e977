/*
 * Paints real windows and counts pixels of a given colour to see what default painting drew. Each
 * window is created by a task that then serves its messages, and settle() lets that task run
 * before pixels are counted.
 */
#include "frame_fixture.h"

namespace platform::testing {
namespace {

class DefaultPaintingTest : public FrameTest {
  protected:
    // The task body writes the handle into a local of this function by reference, so settle() must
    // carry the task past CreateWindow before the function returns.
    HWND open_iconic(HICON icon) {
        register_class_with_icon("Iconic", icon);
        HWND hwnd;
        task("iconic", [this, &hwnd] {
            hwnd = CreateWindow("Iconic", "iconic", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE,
                                40, 30, 200, 120, HWND(), HMENU(), instance(), nullptr);
            return run_message_loop();
        });
        settle();
        return hwnd;
    }
};

// The exclamation icon is a yellow disc, the hand icon a red one.
TEST_F(DefaultPaintingTest, AMinimisedWindowShowsTheClassIconCurrentWhenItIsPainted) {
    HWND hwnd = open_iconic(LoadIcon(HINSTANCE(), IDI_EXCLAMATION));
    ASSERT_TRUE(IsIconic(hwnd));
    RECT icon{0, 0, 32, 32};
    // The disc covers only part of the 32 by 32 square, 1024 pixels, so the count has a lower
    // bound instead of an exact value.
    EXPECT_GT(count_in(hwnd, icon, RGB(255, 255, 0)), 100);
    EXPECT_EQ(count_in(hwnd, icon, RGB(255, 0, 0)), 0);

    SetClassWord(hwnd, GCW_HICON, LoadIcon(HINSTANCE(), IDI_HAND).value());
    InvalidateRect(hwnd, nullptr, TRUE);
    settle();
    EXPECT_GT(count_in(hwnd, icon, RGB(255, 0, 0)), 100);
    EXPECT_EQ(count_in(hwnd, icon, RGB(255, 255, 0)), 0);
}

TEST_F(DefaultPaintingTest, ErasingFillsTheClientAreaWithTheClassBrushAndLeavesTheFrame) {
    WNDCLASS wc;
    wc.lpfnWndProc = recording_procedure;
    wc.hInstance = instance();
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    wc.lpszClassName = "Brushed";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd;
    task("brushed", [this, &hwnd] {
        hwnd = CreateWindow("Brushed", "brushed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 200,
                            120, HWND(), HMENU(), instance(), nullptr);
        return run_message_loop();
    });
    settle();
    RECT client;
    GetClientRect(hwnd, &client);
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);
    RECT window;
    GetWindowRect(hwnd, &window);
    // Moves the client area from screen to window coordinates: with the window at (40, 30) and the
    // client corner at (44, 70), it would start at (4, 40).
    RECT inside = {static_cast<int16_t>(corner.x - window.left),
                   static_cast<int16_t>(corner.y - window.top),
                   static_cast<int16_t>(corner.x - window.left + client.right),
                   static_cast<int16_t>(corner.y - window.top + client.bottom)};
    EXPECT_EQ(count_in(hwnd, inside, RGB(255, 0, 0)), client.right * client.bottom);
    EXPECT_EQ(count_in(hwnd, {0, 0, 200, inside.top}, RGB(255, 0, 0)), 0) << "not the caption";
    // The window goes first, since its class still paints with the brush.
    DestroyWindow(hwnd);
    DeleteObject(wc.hbrBackground);
}

}  // namespace
}  // namespace platform::testing
