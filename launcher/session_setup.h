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

// A picture drawn headless is drawn the same way every time: the virtual clock and deterministic
// scheduling.
void make_replayable(platform::SessionConfig& config);

// prepared_session_config for a run that shows a picture: replayable when it is drawn headless.
std::optional<platform::SessionConfig> picture_session_config(const Options& options,
                                                              bool headless);

}  // namespace launcher
