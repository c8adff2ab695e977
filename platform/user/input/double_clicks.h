// Which button presses are double clicks: a second press of the same button on the same window,
// within the double-click time of the first and within the double-click rectangle (SM_CXDOUBLECLK
// × SM_CYDOUBLECLK centred on the first press). A press that completed a double click starts no
// new one, so a third quick press is a plain press again. Times are the events' own, on the
// session clock.
#pragma once

#include <optional>

#include "win16/geometry.h"
#include "win16/types.h"

namespace platform {

class DoubleClicks {
  public:
    static constexpr UINT default_time_ms = 500;

    UINT time() const { return time_ms_; }
    // 0 restores the default.
    void set_time(UINT milliseconds) { time_ms_ = milliseconds ? milliseconds : default_time_ms; }

    // Whether this press, as it is delivered (a client press, or the non-client press it
    // became), would complete a double click.
    bool completes(UINT press, HWND hwnd, DWORD time, POINT point) const;
    // A press was delivered as `message` (a client or non-client press), completing a double
    // click or not.
    void pressed(UINT message, HWND hwnd, DWORD time, POINT point, bool double_click);

  private:
    struct Press {
        UINT message;
        HWND hwnd;
        DWORD time;
        POINT point;
        bool completed_double;
    };

    UINT time_ms_ = default_time_ms;
    std::optional<Press> last_;
};

}  // namespace platform
