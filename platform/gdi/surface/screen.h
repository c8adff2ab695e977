// The session's screen: its surface of device pixel values and the hardware palette that shows
// them, created from the display configuration on first use.
#pragma once

#include "gdi/core/display_config.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/surface/surface.h"

namespace platform {
class Session;
}

namespace platform::gdi {

class Screen {
  public:
    explicit Screen(Session& session);

    const DisplayConfig& config() const { return config_; }
    PixelFormat format() const { return surface_.format(); }
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }
    HardwarePalette& palette() { return palette_; }
    const HardwarePalette& palette() const { return palette_; }
    bool is_palette_device() const { return format() == PixelFormat::Color256; }

  private:
    DisplayConfig config_;
    Surface surface_;
    HardwarePalette palette_;
};

}  // namespace platform::gdi
