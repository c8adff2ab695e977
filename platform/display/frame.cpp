#include "display/frame.h"

#include "gdi/palette/device_colors.h"

namespace platform::display {

Frame capture(const gdi::Surface& surface, const gdi::HardwarePalette& hardware) {
    Frame frame{surface.width(), surface.height(), {}};
    frame.pixels.reserve(size_t(surface.width()) * size_t(surface.height()));
    for (int32_t y = 0; y < surface.height(); ++y) {
        for (uint32_t value : surface.row(y)) {
            frame.pixels.push_back(gdi::color_of(surface.format(), value, hardware));
        }
    }
    return frame;
}

}  // namespace platform::display
