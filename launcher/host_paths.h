// Arguments given on a Linux command line may be host paths; the commands understand DOS paths.
// Only the argument that a command reads as a file goes through here.
#pragma once

#include <string>
#include <vector>

#include "kernel/core/session_config.h"
#include "standins/velora/typed_command.h"

namespace launcher {

// The runs that a file-taking command makes of its arguments: one per file when the shell has
// expanded a glob into several existing host files (the switches go with each), else one run
// with the arguments as given.
std::vector<std::vector<std::string>> runs_per_file(const std::vector<std::string>& arguments);

// Maps the folder of every host path among `arguments` that lies on none of the session's drives
// to the next free drive letter, so that the command can reach it.
void map_outside_folders(platform::SessionConfig& config,
                         const std::vector<std::string>& arguments);

// Turns the arguments that name host paths into DOS paths on the session's mapped drives: a
// token with a "/" in it, or the name of an existing host entry that is not a plain DOS name
// or that shows under another (its 8.3 alias, as "x.txt" beside "X.TXT"): a name that matches a
// host name exactly means that entry. Wildcards stay in the last component. Other plain DOS
// names and other text stay as typed. Returns the arguments that lie on no mapped drive.
std::vector<std::string> convert_host_paths(velora_host::TypedCommand& command);

}  // namespace launcher
