// The host's view of names on the DOS drives: arguments qualified against the current
// directory, and wildcard patterns expanded into file lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velora_host {

// The argument as a full file pattern ("C:\DOCS\*.TXT"); a directory stands for every file in
// it ("docs" gives "C:\DOCS\*.*"). A name that does not resolve is returned as given.
std::string qualified_pattern(std::string_view argument);

// The argument as a full file path; a name that does not resolve is returned as given.
std::string qualified_path(std::string_view argument);

// The files a pattern matches, as full paths sorted by name: plain, read-only and archived
// files; no directories, no hidden or system files (as the DOS directory search with an
// attribute mask of 0 sees them).
std::vector<std::string> list_files(std::string_view pattern);

}  // namespace velora_host
