#include "display/sdl_display.h"

#include "gdi/surface/screen.h"
#include "kernel/core/session.h"
#include "user/input/system_input.h"

namespace platform::display {

SdlDisplay::SdlDisplay(Session& session) : session_(session) {}

std::optional<std::string> SdlDisplay::open(int scale) {
    const gdi::Surface& screen = session_.service<gdi::Screen>().surface();
    std::string error;
    window_ = SdlWindow::open(screen.width(), screen.height(), scale, error);
    return window_ ? std::nullopt : std::optional<std::string>(error);
}

void SdlDisplay::present() {
    if (window_) {
        gdi::Screen& screen = session_.service<gdi::Screen>();
        window_->show(capture(screen.surface(), screen.palette()));
    }
}

bool SdlDisplay::pump_input() {
    if (!window_) {
        return false;
    }
    SystemInput& input = session_.service<SystemInput>();
    for (const WindowInput& event : window_->take_input()) {
        if (event.kind == WindowInput::Kind::Key) {
            input.key(event.virtual_key, event.down);
        } else {
            input.mouse(event.message, event.point);
        }
    }
    return !window_->closed();
}

std::optional<std::string> SdlDisplay::screenshot(const std::filesystem::path& path) {
    if (!window_) {
        return "no window is open";
    }
    return window_->screenshot(path);
}

}  // namespace platform::display
