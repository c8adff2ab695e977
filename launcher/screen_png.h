// The session's screen drawn headless and written to a PNG file, for the dialog viewer and the
// screen savers' settings dialogs.
#pragma once

#include <filesystem>

#include "kernel/core/session.h"

namespace launcher {

// Runs the session until it is idle, then writes the screen; false after a report on stderr when
// the file cannot be written.
bool save_screen_when_idle(platform::Session& session, const std::filesystem::path& png);

}  // namespace launcher
