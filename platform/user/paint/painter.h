// The paint protocol's operations on windows: invalidating, validating, and the
// BeginPaint/EndPaint pair that hands the update area to the window's code.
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
    void update_now(HWND hwnd);
    HDC begin(HWND hwnd, PAINTSTRUCT& paint);
    void end(HWND hwnd, const PAINTSTRUCT& paint);

  private:
    Session& session_;
    WindowManager& windows_;
};

}  // namespace platform
