// Turns the user's options into the configuration of an interactive session.
#pragma once

#include <optional>

#include "kernel/core/session_config.h"
#include "launcher/options.h"

namespace launcher {

platform::SessionConfig interactive_session_config(const Options& options);

// The same, once its state folder exists; nothing (after a message on stderr) when it cannot be
// made.
std::optional<platform::SessionConfig> prepared_session_config(const Options& options);

}  // namespace launcher
