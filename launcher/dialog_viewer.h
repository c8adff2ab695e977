// `velora dialog MODULE NAME-OR-NUMBER [--png FILE]`: shows one dialog template of a module with a
// procedure that only closes it (OK, Cancel, Esc, Enter), in the SDL2 window, or drawn headless
// and written to a PNG file.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 when the dialog was shown (and saved); 1 when the module, the template or the window failed.
int view_dialog(const Options& options);

}  // namespace launcher
