// Where a window shows the screen: the largest rectangle of the screen's proportions that fits the
// window, centred (a window of the screen's size times its scale is filled exactly; a full-screen
// window on a monitor of other proportions gets bars), and window points mapped back to screen
// pixels for the mouse.
#pragma once

#include "win16/geometry.h"

namespace platform::display {

struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

ScreenArea fit_screen(int screen_width, int screen_height, int window_width, int window_height);

// The screen pixel under a window point; a point on a bar gives the nearest edge pixel.
POINT screen_point(const ScreenArea& area, int screen_width, int screen_height, int x, int y);

}  // namespace platform::display
