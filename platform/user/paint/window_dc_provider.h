// Where BeginPaint and GetDC get a window's device context from. The drawing subsystem plugs a
// provider in; until one is registered, windows paint through DC 0.
#pragma once

#include "win16/geometry.h"
#include "win16/types.h"

namespace platform {

class Session;

class WindowDcProvider {
  public:
    virtual ~WindowDcProvider() = default;
    // A DC for the window's client area, clipped to `clip` (client coordinates).
    virtual HDC get(HWND hwnd, const RECT& clip) = 0;
    virtual void release(HWND hwnd, HDC dc) = 0;
};

class WindowDcSource {
  public:
    explicit WindowDcSource(Session&) {}

    // The provider must outlive its registration; pass nullptr to unregister.
    void set_provider(WindowDcProvider* provider) { provider_ = provider; }
    HDC get(HWND hwnd, const RECT& clip) { return provider_ ? provider_->get(hwnd, clip) : HDC(); }
    void release(HWND hwnd, HDC dc) {
        if (provider_ && dc) {
            provider_->release(hwnd, dc);
        }
    }

  private:
    WindowDcProvider* provider_ = nullptr;
};

}  // namespace platform
