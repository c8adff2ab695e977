// Where the system looks for a file named without a drive or directory: the current directory,
// the Windows directory, the system directory, the program's directory, then each directory of
// the PATH variable in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DosMachine;

// True for a name with no drive and no directory part.
bool is_bare_file_name(std::string_view name);

// The full DOS path of the first existing file of that name along the search order.
std::optional<std::string> search_for_file(DosMachine& machine, std::string_view bare_name);

}  // namespace platform
