// A host entry's size and permission bits, and the DOS read-only attribute kept in those bits:
// a file is read-only when its owner may not write it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct HostInfo {
    uint64_t size = 0;
    mode_t mode = 0;
    time_t modified = 0;
};

std::optional<HostInfo> host_info(const char* path);
uint64_t host_file_size(int fd);
bool host_read_only(mode_t mode);
// Setting read-only clears every write bit; clearing it gives the owner write permission back.
void apply_read_only(const std::filesystem::path& path, bool read_only);
// A file that replaces another takes its permission bits but keeps its own read-only state.
void apply_former_mode(const std::filesystem::path& path, mode_t former_mode);

}  // namespace platform
