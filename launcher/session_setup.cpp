/*
 * Builds session configurations in layers: interactive_session_config fills in drives, folders and
 * a real clock, prepared_session_config also creates the state folder, and picture_session_config
 * switches to replayable settings for headless drawing. Folders the user did not name come from
 * the environment or from the launcher's own place on disk.
 */
#include "launcher/session_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace launcher {

namespace {

// A variable set to the empty string counts as unset. XDG_STATE_HOME=/s gives /s/velora; otherwise
// HOME=/h gives /h/.local/state/velora, and with neither the path starts at the current folder.
std::filesystem::path default_state_dir() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
        return std::filesystem::path(state) / "velora";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "state" / "velora";
}

// The modules are built next to the launcher: build/bin/velora and build/package/.
std::filesystem::path default_package_dir() {
    std::error_code error;
    // Given an error_code, read_symlink does not throw for a missing link; self is then empty and
    // the result is the relative path "package".
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "package";
}

}  // namespace

platform::SessionConfig interactive_session_config(const Options& options) {
    platform::SessionConfig config;
    config.drives = options.drives;
    bool has_c =
        std::any_of(config.drives.begin(), config.drives.end(),
                    [](const platform::DriveMapping& drive) { return drive.letter == 'C'; });
    // A C: drive from the user is kept; otherwise the current folder becomes C: and goes first.
    if (!has_c) {
        config.drives.insert(config.drives.begin(),
                             {'C', std::filesystem::current_path(), platform::DriveType::Fixed});
    }
    config.state_dir = options.state_dir.value_or(default_state_dir());
    config.package_dir = options.package_dir.value_or(default_package_dir());
    config.clock = platform::ClockMode::Real;
    config.scheduling = platform::SchedulingMode::Interactive;
    config.environment = {"PATH=Z:\\"};
    return config;
}

std::optional<platform::SessionConfig> prepared_session_config(const Options& options) {
    platform::SessionConfig config = interactive_session_config(options);
    std::error_code error;
    std::filesystem::create_directories(config.state_dir, error);
    if (error) {
        std::fprintf(stderr, "velora: cannot create the state folder %s: %s\n",
                     config.state_dir.c_str(), error.message().c_str());
        return std::nullopt;
    }
    return config;
}

// Must run before the session is built, as it changes just the configuration.
void make_replayable(platform::SessionConfig& config) {
    config.clock = platform::ClockMode::Virtual;
    config.scheduling = platform::SchedulingMode::Deterministic;
}

std::optional<platform::SessionConfig> picture_session_config(const Options& options,
                                                              bool headless) {
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (config && headless) {
        make_replayable(*config);
    }
    return config;
}

}  // namespace launcher
