/*
 * Builds the ordered list of directories, then probes the name in each through the DOS machine
 * until a file turns up. The list is rebuilt for every search, so changes to the current directory
 * or PATH take effect at once.
 */
#include "kernel/dos/file_search.h"

#include <vector>

#include "kernel/dos/dos_machine.h"

namespace platform {

namespace {

std::vector<std::string> search_directories(DosMachine& machine) {
    std::vector<std::string> out{".", machine.windows_directory(), machine.system_directory()};
    if (std::string program = machine.program_directory(); !program.empty()) {
        out.push_back(program);
    }
    std::string_view path = machine.getenv("PATH") ? machine.getenv("PATH") : "";
    while (!path.empty()) {
        size_t end = path.find(';');
        std::string_view entry = path.substr(0, end);
        if (!entry.empty()) {
            out.emplace_back(entry);
        }
        // Without a further semicolon the rest becomes empty and the loop ends. "C:\DOS;;D:\BIN"
        // yields two entries, as the empty one is skipped.
        path = end == std::string_view::npos ? "" : path.substr(end + 1);
    }
    return out;
}

}  // namespace

bool is_bare_file_name(std::string_view name) {
    return name.find_first_of(":\\/") == std::string_view::npos;
}

std::optional<std::string> search_for_file(DosMachine& machine, std::string_view bare_name) {
    for (const std::string& directory : search_directories(machine)) {
        std::string candidate = directory;
        // A root such as "C:\" already ends in a separator and must not get a second.
        if (!candidate.ends_with('\\') && !candidate.ends_with('/')) {
            candidate += '\\';
        }
        candidate += bare_name;
        DosResult<uint8_t> attributes = machine.attributes(candidate);
        // A directory of that name does not count, and the search goes on.
        if (attributes.ok() && !(attributes.value() & attr_directory)) {
            return machine.resolve(candidate)->text();
        }
    }
    return std::nullopt;
}

}  // namespace platform
