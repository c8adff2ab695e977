// What the user asked the `velora` command for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/core/session_config.h"

namespace launcher {

enum class Action { Help, Version, Exec };

struct Options {
    Action action = Action::Help;
    std::vector<platform::DriveMapping> drives;  // C: is added for the current directory if absent
    std::optional<std::filesystem::path> state_dir;
    std::optional<std::filesystem::path> package_dir;
    std::string program;    // Exec: the module's 8.3 file name
    std::string tail;       // Exec: its command tail, exactly as given
    bool headless = false;  // no window even where a display is available
};

// Parses the arguments; on a mistake, fills `error` with one line for the user.
std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error);

const char* usage_text();

}  // namespace launcher
