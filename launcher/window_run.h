// The launcher's dialogs and screen savers in the SDL2 window: the session runs there until what
// is shown has finished, or, with a screenshot asked for, until its time has come; then the
// window's pixels are saved and what is shown is ended.
#pragma once

#include <functional>
#include <string_view>

#include "display/sdl_window.h"
#include "kernel/core/session.h"
#include "launcher/options.h"
#include "launcher/screenshot_request.h"

namespace launcher {

// Dialogs are small beside the screen: the window shows them at twice their size.
inline constexpr int dialog_window_scale = 2;

struct WindowRun {
    int scale = 1;
    platform::display::WindowMode mode = platform::display::WindowMode::Windowed;
    ScreenshotRequest screenshot;
    std::function<bool()> finished;
    // Ends what is shown once the screenshot is saved.
    std::function<void()> end;
};

// True when the run finished, or the user closed the window, or the screenshot was saved. False
// after a report on stderr when the window could not be opened, or the screenshot was not taken:
// what is shown ended first, the window was closed first, or the file could not be written.
bool show_in_window(platform::Session& session, const WindowRun& run);

// True when there is a display to open the window on; otherwise says so on stderr, pointing at
// the headless --png form of `what` ("velora saver fade").
bool display_available(const Options& options, std::string_view what);

}  // namespace launcher
