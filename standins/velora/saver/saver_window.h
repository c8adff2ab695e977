// The window a drawing run draws into: a visible pop-up covering the whole screen from (0, 0),
// so its window rectangle is its client area, that takes the focus and leaves the picture that
// was on the screen as it was. It comes with a device context of its own in default state.
#pragma once

#include "win16.h"

namespace velora_host {

class SaverWindow {
  public:
    SaverWindow();
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    // Null when the window could not be created.
    HWND handle() const { return window_; }
    HDC dc() const { return dc_; }

  private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_;
    HDC dc_;
};

}  // namespace velora_host
