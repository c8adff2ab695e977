// Arguments given on a Linux command line may be host paths; the commands understand DOS paths.
#pragma once

#include <string>
#include <vector>

#include "standins/velora/typed_command.h"

namespace launcher {

// Turns the arguments that name host paths into DOS paths on the session's mapped drives: a
// token with a "/" in it, or the name of an existing host entry that is not a plain DOS name
// or that shows under another (its 8.3 alias, as "x.txt" beside "X.TXT"): a name that matches a
// host name exactly means that entry. Wildcards stay in the last component. Other plain DOS
// names and other text stay as typed. Returns the arguments that lie on no mapped drive; they make
// the command's arguments unusable.
std::vector<std::string> convert_host_paths(velora_host::TypedCommand& command);

}  // namespace launcher
