// The session's SDL2 display: a real window at the screen's size (scaled 1×, 2× or 3×) showing
// the screen through the hardware palette, and feeding its keyboard and mouse into the system
// input queue. drive() runs the session with the window: it presents what changed at most about
// 60 times a second, feeds the input in, waits for input or the next timer when the tasks have
// nothing to do, and when the user closes the window ends every task.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/sdl_window.h"
#include "kernel/core/scheduler.h"

namespace platform {
class Session;
}

namespace platform::display {

class SdlDisplay {
  public:
    explicit SdlDisplay(Session& session);

    // An error message when no window could be opened.
    std::optional<std::string> open(int scale, WindowMode mode = WindowMode::Windowed);
    bool is_open() const { return window_ != nullptr; }
    // Hands the rows of the screen that changed since the last time to the window; does not wait
    // for them to be shown.
    void present();
    // Moves the window's input into the system input queue; false once the window was closed.
    bool pump_input();
    // Runs the session's tasks until stop() is true, the tasks are all gone, or the user closed
    // the window (then every task is ended).
    RunResult drive(const std::function<bool()>& stop);
    // The window's pixels as shown after the newest frame.
    std::optional<std::string> screenshot(const std::filesystem::path& path);

  private:
    Session& session_;
    std::unique_ptr<SdlWindow> window_;
    std::chrono::steady_clock::time_point last_present_;
};

}  // namespace platform::display
