// The launcher's usage texts: `velora --help` for the whole command, and `velora help COMMAND`
// (or `velora COMMAND --help`) for one command with its switches, arguments and examples. The
// man page velora(1) is made from these texts when the package is built.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

std::string usage_text();

// The usage of a package command, exec, dialog or saver; nothing for any other name.
std::optional<std::string> command_usage(std::string_view command);

}  // namespace launcher
