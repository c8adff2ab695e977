// The configuration of a session for a benchmark that loads the package's modules: drive C: on
// a host folder, the built package on Z: and on the PATH.
#pragma once

#include <filesystem>

#include "kernel/core/session_config.h"

inline platform::SessionConfig package_session_config(const std::filesystem::path& folder,
                                                      platform::ClockMode clock) {
    platform::SessionConfig config;
    config.drives.push_back({'C', folder, platform::DriveType::Fixed});
    config.state_dir = folder;
    config.package_dir = VELORA_PACKAGE_DIR;
    config.environment = {"PATH=Z:\\"};
    config.clock = clock;
    return config;
}
