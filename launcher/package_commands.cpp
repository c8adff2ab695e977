/*
 * Formats the table of package commands as aligned help lines and finds the table entry for a
 * typed name.
 */
#include "launcher/package_commands.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace launcher {

std::string command_list(size_t column) {
    std::string list;
    for (const PackageCommand& command : PACKAGE_COMMANDS) {
        std::string name = command.name;
        // The subtraction is unsigned, so `column` must not be below the longest name's length: 8,
        // for samefile and unbundle.
        list += "  " + name + std::string(column - name.size(), ' ') + command.summary + "\n";
    }
    return list;
}

const PackageCommand* find_package_command(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const PackageCommand& command : PACKAGE_COMMANDS) {
        if (lower == command.name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace launcher
