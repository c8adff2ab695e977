// `velora dialog MODULE NAME-OR-NUMBER [--png FILE]`: shows one dialog template of a module with a
// procedure that only closes it (OK, Cancel, Esc, Enter), in the SDL2 window, or drawn headless
// and written to a PNG file.
#pragma once

#include <filesystem>
#include <functional>

#include "kernel/core/session.h"
#include "launcher/options.h"

namespace launcher {

// 0 when the dialog was shown (and saved); 1 when the module, the template or the window failed.
int view_dialog(const Options& options);

// The two ways the launcher shows a dialog, shared with the screen savers' settings: the screen
// written to a PNG file once the session is idle, or the session driven in the SDL2 window until
// `finished`. Both report a failure on stderr and return false.
bool save_screen_when_idle(platform::Session& session, const std::filesystem::path& png);
bool show_in_window(platform::Session& session, const std::function<bool()>& finished);

}  // namespace launcher
