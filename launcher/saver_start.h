// A screen saver's run as the launcher starts it, in the host's task, headless or in the window:
// the starting picture on the screen (the --desktop image, else the desktop's colour), the
// module loaded, the tick count set to the seed where one is given, then the drawing run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "launcher/saver_command.h"
#include "standins/velora/saver/saver_run.h"

namespace launcher {

// Gives the current session's screen the size and depth the options ask for.
void set_up_saver_screen(const SaverOptions& saver);

// Nothing, with the reason for the user in `failure`, when the picture or the module failed.
std::optional<velora_host::SaverRunResult> start_saver_run(
    const SaverOptions& saver, std::optional<uint32_t> seed,
    const velora_host::SaverRunScript& script, std::string& failure);

}  // namespace launcher
