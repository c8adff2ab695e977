/*
 * Reads host file metadata and maps the DOS read-only attribute onto permission bits. The path
 * functions change nothing when the entry cannot be examined or the host refuses.
 */
#include "kernel/dos/host_mode.h"

#include <sys/stat.h>

namespace platform {

std::optional<HostInfo> host_info(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) {
        return std::nullopt;
    }
    return HostInfo{static_cast<uint64_t>(info.st_size), info.st_mode, info.st_mtime};
}

uint64_t host_file_size(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

bool host_read_only(mode_t mode) {
    return (mode & S_IWUSR) == 0;
}

void apply_read_only(const std::filesystem::path& path, bool read_only) {
    std::optional<HostInfo> info = host_info(path.c_str());
    if (!info) {
        return;
    }
    // The two directions are not symmetric: 0664 becomes 0444 when set and 0644 when cleared, so
    // group write permission does not return.
    mode_t mode = read_only ? info->mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : info->mode | S_IWUSR;
    ::chmod(path.c_str(), mode & 07777);
}

void apply_former_mode(const std::filesystem::path& path, mode_t former_mode) {
    std::optional<HostInfo> info = host_info(path.c_str());
    // Read before the mode is overwritten, since the file's own read-only state would otherwise be
    // lost.
    bool read_only = info && host_read_only(info->mode);
    ::chmod(path.c_str(), former_mode & 07777);
    apply_read_only(path, read_only);
}

}  // namespace platform
