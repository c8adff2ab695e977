// The package's external commands, as the launcher and the command window offer them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

struct PackageCommand {
    const char* name;  // as typed, lower case
    const char* summary;
};

inline constexpr PackageCommand PACKAGE_COMMANDS[] = {
    {"tocrlf", "convert text files from LF to CR LF line ends"},
    {"tolf", "convert text files from CR LF to LF line ends"},
    {"samefile", "find duplicate files on the fixed disks"},
    {"unbundle", "list or extract a .TAR archive"},
    {"almanac", "print a calendar"},
    {"bigtext", "print a message in block letters"},
    {"gothic", "print a message in ornate letters"},
};

// The command's lower-case name when `name` is one of them (in any letter case).
std::optional<std::string> package_command(std::string_view name);

}  // namespace launcher
