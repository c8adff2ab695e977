// Device contexts for windows: a screen context whose origin is the window's client area and
// whose drawing is limited to the part the window manager asks for.
#pragma once

#include "user/paint/window_dc_provider.h"

namespace platform {
class Session;
}

namespace platform::gdi {

class GdiObjects;

class WindowDcs final : public WindowDcProvider {
  public:
    explicit WindowDcs(Session& session);

    HDC get(HWND hwnd, const RECT& clip, std::span<const RECT> covered) override;
    bool release(HWND hwnd, HDC dc) override;

  private:
    GdiObjects& objects_;
};

}  // namespace platform::gdi
