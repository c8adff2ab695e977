// The session's SDL2 display: a real window at the screen's size (scaled 1×, 2× or 3×) showing
// the screen through the hardware palette, and feeding its keyboard and mouse into the system
// input queue. The session's driver calls present() and pump_input() as it goes; when the user
// closes the window pump_input() says so and the driver ends the session.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "display/sdl_window.h"

namespace platform {
class Session;
}

namespace platform::display {

class SdlDisplay {
  public:
    explicit SdlDisplay(Session& session);

    // An error message when no window could be opened.
    std::optional<std::string> open(int scale);
    bool is_open() const { return window_ != nullptr; }
    // Hands the screen as it looks now to the window; does not wait for it to be shown.
    void present();
    // Moves the window's input into the system input queue; false once the window was closed.
    bool pump_input();
    // The window's pixels as shown after the newest frame.
    std::optional<std::string> screenshot(const std::filesystem::path& path);

  private:
    Session& session_;
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace platform::display
