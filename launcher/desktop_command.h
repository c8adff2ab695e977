// `velora desktop [--choose-icon GROUP] [--png OUT.png | --screenshot OUT.png [--after MS]]`:
// the whole session in the SDL2 window: the host shell's window with VELLIB loaded (auto-raise,
// Program Manager's group icons, the screen saver after the idle time) and Program Manager with
// its groups. Closing Program Manager or the window ends the session.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 when the session ran and ended (and the picture was saved); 1 when it could not start, or
// the window or the picture failed; 2 for mistakes in the arguments.
int run_desktop_command(const Options& options);

}  // namespace launcher
