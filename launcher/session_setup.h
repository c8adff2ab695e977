// Turns the user's options into the configuration of an interactive session.
#pragma once

#include "kernel/core/session_config.h"
#include "launcher/options.h"

namespace launcher {

platform::SessionConfig interactive_session_config(const Options& options);

}  // namespace launcher
