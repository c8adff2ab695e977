// Where the parts of a window's frame and caption lie, in window coordinates ((0, 0) the window's
// top-left corner): drawing and hit testing both read them from here.
#pragma once

#include <optional>

#include "user/window/system_metrics.h"
#include "user/window/window.h"

namespace platform {

struct FrameLayout {
    FrameKind kind = FrameKind::None;
    RECT outer;   // the whole window
    RECT client;  // inside the frame and below the caption
    int thickness_x = 0;
    int thickness_y = 0;
    // The caption strip, its bottom line included, and the boxes along it.
    std::optional<RECT> caption;
    std::optional<RECT> system_box;
    std::optional<RECT> minimize_box;
    std::optional<RECT> maximize_box;
    RECT title;  // what the boxes leave of the caption for its text
};

FrameLayout frame_layout(const Window& window);

bool contains_point(const RECT& rect, POINT point);
// A rectangle from edges computed in int.
RECT rect_from(int left, int top, int right, int bottom);

}  // namespace platform
