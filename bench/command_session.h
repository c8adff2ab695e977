// What the benchmarks of external commands share: a session whose drive C: is a folder of the
// benchmark's own, with the package on Z: and the real clock, and the timing of one run.
#pragma once

#include <chrono>
#include <filesystem>

#include "kernel/core/session.h"

inline platform::SessionConfig command_session_config(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "c");
    platform::SessionConfig config;
    config.drives.push_back({'C', folder / "c", platform::DriveType::Fixed});
    config.state_dir = folder;
    config.package_dir = VELORA_PACKAGE_DIR;
    config.clock = platform::ClockMode::Real;
    config.environment = {"PATH=Z:\\"};
    return config;
}

// The seconds `work` took; `ok` is what it returned.
template <typename Work>
double seconds_of(Work work, bool& ok) {
    auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
