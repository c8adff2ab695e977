// What the dialog lists for a folder: the files that match the chosen type, the subfolders (with
// ".." above the root) and the drives, each sorted by name as the user looks them up.
#pragma once

#include <string>
#include <vector>

#include "kernel/dos/dos_machine.h"

namespace platform {

// Files (not hidden or system ones) in `folder` matching any of the patterns ("*.EXE", "*.*"),
// lower case as the dialog shows them, without duplicates.
std::vector<std::string> list_files(DosMachine& machine, const DosPath& folder,
                                    const std::vector<std::string>& patterns);
// "[..]" below the root, then "[SUB]" for each subfolder, then "[-c-]" for each drive.
std::vector<std::string> list_places(DosMachine& machine, const DosPath& folder);
// A DOS name or path as the dialog shows it: in lower case.
std::string as_shown(std::string text);
// What a place entry of list_places leads to ("..", "SUB", "C:"); "" for another text.
std::string place_of_entry(std::string_view entry);

}  // namespace platform
