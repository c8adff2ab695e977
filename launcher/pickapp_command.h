// `velora pickapp FILE [--png OUT.png | --screenshot OUT.png [--after MS]]`: PICKAPP on a host
// file. Its choice box shows in the SDL2 window (or is drawn headless into OUT.png and then
// cancelled); a chosen program of this package runs, and the command line of any other is shown.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 when PICKAPP ran to its end (and the picture was saved); 1 when it stopped at its start-up
// checks, the file is on no drive, the window or the picture failed; 2 for mistakes in the
// arguments.
int run_pickapp_command(const Options& options);

}  // namespace launcher
