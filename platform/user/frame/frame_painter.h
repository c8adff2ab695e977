// Draws a window's frame and caption in the system colours through a context over the whole
// window: thin frames as one line, dialog and sizing frames as a band between two lines, and the
// caption bar with the window's text centred in the system font and its boxes. Our own plain look.
#pragma once

#include <string_view>

#include "user/frame/frame_layout.h"

namespace platform {

struct FrameLook {
    std::string_view text;
    bool active = false;
    bool zoomed = false;  // the maximise box shows that it restores
};

void paint_frame(HDC dc, const FrameLayout& layout, const FrameLook& look);
void paint_caption(HDC dc, const FrameLayout& layout, const FrameLook& look);

}  // namespace platform
