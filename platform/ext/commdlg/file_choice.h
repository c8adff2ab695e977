// What a name the user typed or picked means in the folder the dialog shows: a file to hand back,
// a folder or drive to go to, a pattern to list, or a choice the flags refuse, with the words to
// tell the user why.
#pragma once

#include <string>
#include <string_view>

#include "kernel/dos/dos_machine.h"
#include "win16/types.h"

namespace platform {

enum class ChoiceKind : uint8_t { File, Folder, Pattern, Refused };

struct FileChoice {
    ChoiceKind kind = ChoiceKind::Refused;
    DosPath path;         // File: the file; Folder: the folder to show
    std::string pattern;  // Pattern: what to list in `path`
    std::string problem;  // Refused: the message for the user
};

// `typed` is relative to `folder` (a name, "SUB\NAME.EXT", "..", "D:", "C:\DIR\*.EXE"); a name
// without an extension gets `default_extension` when one is given.
FileChoice check_file_choice(DosMachine& machine, std::string_view typed, const DosPath& folder,
                             DWORD flags, std::string_view default_extension = {});

}  // namespace platform
