// How a command line given to WinExec splits into the program and its command tail.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ProgramCommand {
    std::string program;  // as written, up to the first blank
    std::string tail;     // everything after the blanks that follow the program, kept as is
};

// Leading blanks are skipped; the blanks separating program and tail are dropped; every other
// character of the tail, trailing blanks included, is kept.
ProgramCommand split_command_line(std::string_view command_line);

// The program name with ".EXE" added when its last component has no extension.
std::string with_default_extension(std::string_view program, std::string_view extension);

}  // namespace platform
