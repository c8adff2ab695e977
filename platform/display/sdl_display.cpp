/*
 * Connects a session to an SDL window: screen changes go out to it, and its keyboard and mouse
 * events come back into the system input. drive() does both from a callback it gives the
 * scheduler. open() has to succeed first, since without a window presenting does nothing and
 * pumping input reports a closed window.
 */
#include "display/sdl_display.h"

#include "gdi/surface/screen.h"
#include "kernel/core/session.h"
#include "user/input/system_input.h"
#include "user/message_box/box_window.h"

namespace platform::display {

SdlDisplay::SdlDisplay(Session& session) : session_(session) {}

std::optional<std::string> SdlDisplay::open(int scale, WindowMode mode) {
    const gdi::Surface& screen = session_.service<gdi::Screen>().surface();
    std::string error;
    // The window is made for the screen's size at this moment; SdlWindow::show() ignores a screen
    // of any other size.
    window_ = SdlWindow::open(screen.width(), screen.height(), scale, mode, error);
    if (!window_) {
        return error;
    }
    // With a screen to show them on, message boxes are windows the user answers.
    session_.service<MessageBoxes>().set_presenter(present_in_window);
    return std::nullopt;
}

void SdlDisplay::present() {
    if (!window_) {
        return;
    }
    gdi::Screen& screen = session_.service<gdi::Screen>();
    window_->show(screen.surface(), screen.palette());
}

bool SdlDisplay::pump_input() {
    if (!window_) {
        return false;
    }
    SystemInput& input = session_.service<SystemInput>();
    for (const WindowInput& event : window_->take_input()) {
        if (event.kind == WindowInput::Kind::Key) {
            input.key(event.virtual_key, event.down);
        } else if (event.kind == WindowInput::Kind::Pointer) {
            input.place_cursor(event.point);
        } else {
            input.mouse(event.message, event.point);
        }
    }
    // Asked after the events are delivered, so input taken along with a close is not lost.
    return !window_->closed();
}

RunResult SdlDisplay::drive(const std::function<bool()>& stop) {
    constexpr auto frame_interval = std::chrono::milliseconds(16);
    // Without a window the stop condition holds from the start, and stop_all() is called below.
    bool closed = !window_;
    Scheduler& scheduler = session_.scheduler();
    RunResult result = scheduler.run_interactive(
        [&] { return closed || (stop && stop()); },
        [&](uint32_t timeout_ms) {
            // Counted from the end of the last frame, so that however long capturing a frame
            // takes, the tasks get the time between frames.
            if (std::chrono::steady_clock::now() - last_present_ >= frame_interval) {
                present();
                last_present_ = std::chrono::steady_clock::now();
            }
            closed = !pump_input();
            // Waits only after pumping, so input already queued is delivered first; new input or a
            // close ends the wait early.
            if (timeout_ms > 0 && !closed) {
                window_->wait_for_input(std::chrono::milliseconds(timeout_ms));
            }
        });
    if (closed) {
        scheduler.stop_all();
    }
    return result;
}

std::optional<std::string> SdlDisplay::screenshot(const std::filesystem::path& path) {
    if (!window_) {
        return "no window is open";
    }
    return window_->screenshot(path);
}

}  // namespace platform::display
