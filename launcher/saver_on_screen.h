// `velora saver NAME` with a display: the module runs in the SDL2 window, at the session's screen
// size (or full screen, the screen scaled to the monitor), on the real clock, until the user
// presses a key, clicks, moves the mouse or closes the window; a module that stops by itself
// leaves its last picture up until then. `--screenshot` ends the run once the window is saved.
#pragma once

#include "launcher/options.h"
#include "launcher/saver_command.h"

namespace launcher {

// 0 when the run was shown and ended; 1 when there is no display, or the window, the module or
// the screenshot failed.
int show_saver_on_screen(const Options& options, const SaverOptions& saver);

}  // namespace launcher
