// The package's external commands, as the launcher and the command window offer them.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

struct PackageCommand {
    const char* name;  // as typed, lower case
    const char* summary;
    // The command reads its one argument as a file (a pattern for the converters): host paths
    // there become DOS paths, and several host files give one run per file. Every other
    // command's arguments are text and pass exactly as typed.
    bool file_argument;
};

inline constexpr PackageCommand PACKAGE_COMMANDS[] = {
    {"tocrlf", "convert text files from LF to CR LF line ends", true},
    {"tolf", "convert text files from CR LF to LF line ends", true},
    {"samefile", "find duplicate files on the fixed disks", false},
    {"unbundle", "list or extract a .TAR archive", true},
    {"almanac", "print a calendar", false},
    {"bigtext", "print a message in block letters", false},
    {"gothic", "print a message in ornate letters", false},
};

// One line per command, "  name   summary", the summaries starting at `column` + 2.
std::string command_list(size_t column);

// The command when `name` is one of them (in any letter case).
const PackageCommand* find_package_command(std::string_view name);

}  // namespace launcher
