// Where BeginPaint and GetDC get a window's device context from: the drawing subsystem's window
// contexts, unless a test puts another provider (or none: DC 0) in their place.
//
// A context is limited to what of the window the screen shows when it is made: inside its
// parents' client areas, less the windows that cover it (see covering_windows.h). It keeps that
// area for its life; a context made before windows move does not follow them, so contexts are
// meant to be short-lived, got and released within one message.
#pragma once

#include <span>
#include <vector>

#include "win16/geometry.h"
#include "win16/types.h"

namespace platform {

class Session;

class WindowDcProvider {
  public:
    virtual ~WindowDcProvider() = default;
    // A DC for the window's client area, clipped to `clip` less the `covered` rectangles (client
    // coordinates).
    virtual HDC get(HWND hwnd, const RECT& clip, std::span<const RECT> covered) = 0;
    // False when the DC is not one this provider gave out.
    virtual bool release(HWND hwnd, HDC dc) = 0;
};

class WindowDcSource {
  public:
    explicit WindowDcSource(Session& session);

    // The provider must outlive its registration; pass nullptr to unregister.
    void set_provider(WindowDcProvider* provider) { provider_ = provider; }
    // A child window's drawing is also kept inside the client areas of its parents, and every
    // window's out of the windows that cover it.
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
