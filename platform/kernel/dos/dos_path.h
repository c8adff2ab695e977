// A canonical absolute DOS path: a drive letter and upper-case 8.3 components, with "." and ".."
// already applied (".." at the root stays at the root).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dos/dos_error.h"
#include "kernel/dos/dos_name.h"

namespace platform {

// The directory part ("\DIR\SUB", without the drive) may hold 64 characters, so a whole path
// ("C:\DIR\SUB\NAME.EXT") has at most 2 + 64 + 13 = 79 and fits an 80-byte buffer with its
// terminating zero. Longer directory parts fail with "path not found" as on DOS.
inline constexpr size_t max_dos_directory_length = 64;

struct DosPath {
    char drive = 'C';
    std::vector<std::string> parts;

    bool is_root() const { return parts.empty(); }
    const std::string& leaf() const { return parts.back(); }
    DosPath parent() const;
    std::string text() const;            // "C:\DIR\NAME.EXT", "C:\" for the root
    std::string directory_text() const;  // "\DIR\NAME.EXT" without the drive, "\" for the root

    friend bool operator==(const DosPath&, const DosPath&) = default;
};

// The current directory of a drive (components), for resolving relative paths.
using CurrentDirectoryLookup = std::function<std::vector<std::string>(char drive)>;

// Resolves DOS path text ("\" or "/" separators, optional drive letter) against the current drive
// and the drive's current directory. Errors: 15 for a bad drive letter, 3 for a malformed or
// over-long path. Wildcards are allowed in the last component only when asked for.
DosResult<DosPath> resolve_dos_path(std::string_view text, char current_drive,
                                    const CurrentDirectoryLookup& current_directory,
                                    Wildcards leaf_wildcards = Wildcards::Rejected);

}  // namespace platform
