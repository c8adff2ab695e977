/*
 * Measures a press against the one last recorded by pressed; completes changes nothing, so it can
 * be asked repeatedly about a press before that press is recorded.
 */
#include "user/input/double_clicks.h"

#include <cstdlib>

#include "user/window/system_metrics.h"
#include "win16/window.h"

namespace platform {

bool DoubleClicks::completes(UINT press, HWND hwnd, DWORD time, POINT point) const {
    if (!last_ || last_->completed_double || last_->message != press || last_->hwnd != hwnd) {
        return false;
    }
    // Unsigned, so a tick count that wrapped between the presses still measures right.
    DWORD elapsed = time - last_->time;
    // The metrics are full widths and heights, so half is allowed on either side: a width of 4
    // accepts offsets from -2 to 2.
    return elapsed <= time_ms_ &&
           std::abs(point.x - last_->point.x) <= system_metric(SM_CXDOUBLECLK) / 2 &&
           std::abs(point.y - last_->point.y) <= system_metric(SM_CYDOUBLECLK) / 2;
}

void DoubleClicks::pressed(UINT message, HWND hwnd, DWORD time, POINT point, bool double_click) {
    last_ = Press{message, hwnd, time, point, double_click};
}

}  // namespace platform
