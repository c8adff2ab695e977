/*
 * Lets a session run out of work, then saves its headless display as a PNG, reporting a failed
 * write on stderr.
 */
#include "launcher/screen_png.h"

#include <cstdio>

#include "display/headless_display.h"
#include "kernel/core/scheduler.h"

namespace launcher {

bool save_screen_when_idle(platform::Session& session, const std::filesystem::path& png) {
    // Saving earlier could catch a half-drawn screen.
    session.scheduler().run_until_idle();
    auto& display = session.service<platform::display::HeadlessDisplay>();
    if (std::optional<std::string> failure = display.save_png(png)) {
        std::fprintf(stderr, "velora: cannot write %s: %s\n", png.c_str(), failure->c_str());
        return false;
    }
    return true;
}

}  // namespace launcher
