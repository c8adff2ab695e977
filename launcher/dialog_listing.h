// `velora dialog` without arguments: the package's modules and the names of their dialog
// templates, as `velora dialog MODULE NAME` takes them.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 after the listing; 1 when the package folder cannot be read.
int list_dialogs(const Options& options);

}  // namespace launcher
