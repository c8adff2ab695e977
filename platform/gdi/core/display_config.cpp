/*
 * Accepts a display configuration as a whole or not at all, so config_ stays at its last good
 * value after a refused call.
 */
#include "gdi/core/display_config.h"

namespace platform::gdi {

bool DisplaySetup::configure(const DisplayConfig& config) {
    bool size_ok = config.width >= 1 && config.width <= max_screen_width && config.height >= 1 &&
                   config.height <= max_screen_height;
    bool resolution_ok = config.logpixels_x > 0 && config.logpixels_y > 0;
    if (frozen_ || !size_ok || !resolution_ok) {
        return false;
    }
    config_ = config;
    return true;
}

}  // namespace platform::gdi
