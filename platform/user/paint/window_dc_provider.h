// Where BeginPaint and GetDC get a window's device context from: the drawing subsystem's window
// contexts, unless a test puts another provider (or none: DC 0) in their place.
#pragma once

#include <vector>

#include "win16/geometry.h"
#include "win16/types.h"

namespace platform {

class Session;

class WindowDcProvider {
  public:
    virtual ~WindowDcProvider() = default;
    // A DC for the window's client area, clipped to `clip` (client coordinates).
    virtual HDC get(HWND hwnd, const RECT& clip) = 0;
    // False when the DC is not one this provider gave out.
    virtual bool release(HWND hwnd, HDC dc) = 0;
};

class WindowDcSource {
  public:
    explicit WindowDcSource(Session& session);

    // The provider must outlive its registration; pass nullptr to unregister.
    void set_provider(WindowDcProvider* provider) { provider_ = provider; }
    // A child window's drawing is also kept inside the client areas of its parents.
    HDC get(HWND hwnd, const RECT& clip);
    // A screen context over the whole window, frame included, with (0, 0) at its top-left
    // corner; none while no provider is registered, as for client contexts.
    HDC get_whole_window(HWND hwnd);
    bool release(HWND hwnd, HDC dc);

  private:
    RECT within_parents(HWND hwnd, RECT clip) const;

    Session& session_;
    WindowDcProvider* provider_ = nullptr;
    std::vector<HDC> whole_window_dcs_;
};

}  // namespace platform
