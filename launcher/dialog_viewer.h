// `velora dialog`: shows a dialog template of a module, a message box or the open-file dialog
// (dialog_options.h) in the SDL2 window, or drawn headless and written to a PNG file.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 when it was shown (and saved); 1 when the module, the template, the window or the file
// failed; 2 for mistakes in the arguments.
int view_dialog(const Options& options);

}  // namespace launcher
