// The state behind each live control window, found by handle. A control's state is made when
// its window is created and retired when the window is destroyed; retired states are freed once
// no control procedure is running any more, because the one being destroyed may still be on the
// stack (a parent that destroys the dialog while handling a notification).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "user/controls/control.h"

namespace platform {

class Session;

class ControlStates {
  public:
    explicit ControlStates(Session&) {}

    // Replaces whatever was left for the handle (a window that went away without messages).
    void attach(HWND hwnd, std::unique_ptr<Control> control);
    Control* find(HWND hwnd) const;
    void retire(HWND hwnd);

    // The scroll bar control that serves as a window's own bar (SB_HORZ or SB_VERT).
    void set_window_bar(HWND owner, int bar, HWND control) {
        window_bars_[{owner.value(), bar}] = control;
    }
    HWND window_bar(HWND owner, int bar) const;

    // Brackets every call of a control procedure.
    void enter() { ++depth_; }
    void leave();

  private:
    std::map<uint16_t, std::unique_ptr<Control>> live_;
    std::vector<std::unique_ptr<Control>> retired_;
    std::map<std::pair<uint16_t, int>, HWND> window_bars_;
    int depth_ = 0;
};

}  // namespace platform
