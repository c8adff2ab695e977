/*
 * Drives a session in an SDL window until its run finishes, the window is closed or a signal
 * arrives, then tells the caller how that went. show_in_window opens the window first and catches
 * the signals after it; when a screenshot is asked for, it hands the same display and signal
 * catcher to take_screenshot. Both paths look at the signal as soon as the drive returns, because
 * the process then ends there with no report.
 */
#include "launcher/window_run.h"

#include <chrono>
#include <cstdio>

#include "display/sdl_display.h"
#include "launcher/display_window.h"
#include "launcher/window_interrupt.h"

namespace launcher {

namespace {

// Runs the session until the screenshot is due, saves it and ends what is shown.
bool take_screenshot(platform::display::SdlDisplay& display, const WindowRun& run,
                     const WindowInterrupt& interrupt) {
    const std::filesystem::path& file = *run.screenshot.file;
    const auto due =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(run.screenshot.delay_ms());
    bool due_now = false;
    display.drive([&] {
        // Kept outside the lambda, because the drive can stop for other reasons and this alone
        // tells that the screenshot's time came.
        due_now = std::chrono::steady_clock::now() >= due;
        return due_now || run.finished() || interrupt.arrived();
    });
    if (interrupt.arrived()) {
        interrupt.exit();
    }
    if (!due_now) {
        std::fprintf(stderr,
                     "velora: %s before the screenshot was due after %u ms; %s was not written\n",
                     run.finished() ? "what the window showed ended" : "the window was closed",
                     run.screenshot.delay_ms(), file.c_str());
        return false;
    }
    display.present();
    std::optional<std::string> failure = display.screenshot(file);
    // The run is ended and driven to its finish even when the write failed; the failure is
    // reported only afterwards.
    run.end();
    display.drive(run.finished);
    if (failure) {
        std::fprintf(stderr, "velora: cannot write %s: %s\n", file.c_str(), failure->c_str());
        return false;
    }
    return true;
}

}  // namespace

bool show_in_window(platform::Session& session, const WindowRun& run) {
    auto& display = session.service<platform::display::SdlDisplay>();
    if (std::optional<std::string> failure = display.open(run.scale, run.mode)) {
        std::fprintf(stderr, "velora: cannot open the window: %s\n", failure->c_str());
        return false;
    }
    // Lives until the function returns; its destructor then puts the earlier signal handling back.
    WindowInterrupt interrupt;
    if (run.screenshot.file) {
        return take_screenshot(display, run, interrupt);
    }
    display.drive([&] { return run.finished() || interrupt.arrived(); });
    if (interrupt.arrived()) {
        interrupt.exit();
    }
    return true;
}

bool display_available(const Options& options, std::string_view what) {
    if (wants_window(options.headless, process_environment)) {
        return true;
    }
    // The text's length is passed along with it, since a string_view need not end in a zero.
    std::fprintf(
        stderr,
        "velora: no display to open the window on (%s); draw it headless instead: %.*s "
        "--png OUT.png\n",
        options.headless ? "--headless was given" : "DISPLAY and WAYLAND_DISPLAY are unset",
        static_cast<int>(what.size()), what.data());
    return false;
}

}  // namespace launcher
