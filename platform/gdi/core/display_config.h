// The display a session boots with. Tests set it before the screen is first used.
#pragma once

#include <cstdint>

#include "gdi/core/pixel_format.h"

namespace platform {
class Session;
}

namespace platform::gdi {

struct DisplayConfig {
    PixelFormat format = PixelFormat::Color256;
    int32_t width = 640;
    int32_t height = 480;
    int32_t logpixels_x = 96;
    int32_t logpixels_y = 96;
};

inline constexpr int32_t max_screen_width = 4096;
inline constexpr int32_t max_screen_height = 4096;

// The session's display configuration, fixed once the screen exists.
class DisplaySetup {
  public:
    explicit DisplaySetup(Session&) {}

    // False (and nothing changed) once the screen exists or when the size or resolution is out
    // of range.
    bool configure(const DisplayConfig& config);
    const DisplayConfig& config() const { return config_; }
    // Called by the screen when it is created from the configuration.
    const DisplayConfig& freeze() {
        frozen_ = true;
        return config_;
    }

  private:
    DisplayConfig config_;
    bool frozen_ = false;
};

}  // namespace platform::gdi
