// The paint protocol's operations on windows: invalidating, validating, and the
// BeginPaint/EndPaint pair that hands the update area to the window's code. A window's frame and
// caption are painted on their own, through WM_NCPAINT, before its client area is erased and
// painted.
#pragma once

#include "user/window/window_manager.h"
#include "win16/paint.h"

namespace platform {

class Session;

class Painter {
  public:
    explicit Painter(Session& session);

    // Null area: the whole client area.
    void invalidate(HWND hwnd, const RECT* area, bool erase);
    void validate(HWND hwnd, const RECT* area);
    // The frame and caption need painting; a minimised window has none.
    void invalidate_frame(HWND hwnd);
    // The window's frame and whole client area, and those of every window inside it.
    void invalidate_tree(HWND hwnd);
    // Sends WM_NCPAINT when the frame is waiting for it.
    void paint_frame(HWND hwnd);
    void update_now(HWND hwnd);
    HDC begin(HWND hwnd, PAINTSTRUCT& paint);
    void end(HWND hwnd, const PAINTSTRUCT& paint);

  private:
    Session& session_;
    WindowManager& windows_;
};

}  // namespace platform
