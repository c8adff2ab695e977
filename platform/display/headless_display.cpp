/*
 * Captures the session's screen into a frame kept in memory. Saving a PNG goes through the same
 * capture, so it also replaces the latest frame and raises the count.
 */
#include "display/headless_display.h"

#include "display/png_file.h"
#include "gdi/surface/screen.h"
#include "kernel/core/session.h"

namespace platform::display {

HeadlessDisplay::HeadlessDisplay(Session& session) : session_(session) {}

const Frame& HeadlessDisplay::present() {
    gdi::Screen& screen = session_.service<gdi::Screen>();
    frame_ = capture(screen.surface(), screen.palette());
    ++presented_;
    return frame_;
}

std::optional<std::string> HeadlessDisplay::save_png(const std::filesystem::path& path) {
    return write_png(present(), path);
}

}  // namespace platform::display
