// Runs one program module in an interactive session until it ends.
#pragma once

#include "launcher/options.h"

namespace launcher {

// The program's exit code, or 1 when it could not be started or could make no more progress.
int run_program(const Options& options);

}  // namespace launcher
