// Turns the user's options into the configuration of an interactive session.
#pragma once

#include <optional>
#include <string>

#include "kernel/core/session_config.h"
#include "launcher/options.h"

namespace launcher {

platform::SessionConfig interactive_session_config(const Options& options);
// Makes the configuration's state folder; a message for the user when that fails.
std::optional<std::string> create_state_folder(const platform::SessionConfig& config);

}  // namespace launcher
