// What part of a window a point is on (WM_NCHITTEST's answer), from the window's frame layout.
#pragma once

#include "user/frame/frame_layout.h"

namespace platform {

// `point` in window coordinates. A minimised window is all caption; on a sizing frame the
// stretch of an edge within a caption's height of a corner answers for that corner.
LRESULT frame_hit_test(const Window& window, POINT point);

}  // namespace platform
