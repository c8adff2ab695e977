/*
 * Draws a minimised window and counts coloured pixels in its icon square to see which class icon
 * was painted. The icon is then replaced in the class and the counts must swap, so nothing of the
 * first icon may remain.
 */
#include "frame_fixture.h"

namespace platform::testing {
namespace {

class IconPaintTest : public FrameTest {
  protected:
    HWND open_iconic(HICON icon) {
        register_class_with_icon("Iconic", icon);
        HWND hwnd;
        task("iconic", [this, &hwnd] {
            hwnd = CreateWindow("Iconic", "iconic", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE,
                                40, 30, 200, 120, HWND(), HMENU(), instance(), nullptr);
            return run_message_loop();
        });
        // The task writes the handle into this function's local, so it must have run before the
        // return.
        settle();
        return hwnd;
    }
};

// The exclamation icon is a yellow disc, the hand icon a red one.
TEST_F(IconPaintTest, AMinimisedWindowShowsTheClassIconCurrentWhenItIsPainted) {
    HWND hwnd = open_iconic(LoadIcon(HINSTANCE(), IDI_EXCLAMATION));
    ASSERT_TRUE(IsIconic(hwnd));
    RECT icon{0, 0, 32, 32};
    EXPECT_GT(count_in(hwnd, icon, RGB(255, 255, 0)), 100);
    EXPECT_EQ(count_in(hwnd, icon, RGB(255, 0, 0)), 0);

    SetClassWord(hwnd, GCW_HICON, LoadIcon(HINSTANCE(), IDI_HAND).value());
    // Asks for the repaint that picks up the new icon.
    InvalidateRect(hwnd, nullptr, TRUE);
    settle();
    EXPECT_GT(count_in(hwnd, icon, RGB(255, 0, 0)), 100);
    EXPECT_EQ(count_in(hwnd, icon, RGB(255, 255, 0)), 0);
}

}  // namespace
}  // namespace platform::testing
