// A screen-saver run without a display: the virtual clock moves 1 ms at every continue call and
// at every read of the tick count, the run ends after the asked-for time or number of calls (or
// when the module returns), and the frames are written as PNG files.
#pragma once

#include "launcher/options.h"
#include "launcher/saver_command.h"

namespace launcher {

// Its exit status: 0 when the frames were written, 1 when the module or a file failed.
int render_saver_headless(const Options& options, const SaverOptions& saver);

}  // namespace launcher
