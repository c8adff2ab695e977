/*
 * Asks the kernel for an atomic no-replace rename and falls back to a check only where that is
 * unsupported.
 */
#include "kernel/dos/host_rename.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace platform {

bool rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without the no-replace flag: check first, then rename.
    struct stat existing {};
    // `lstat` also sees a dangling link as existing; only ENOENT proves the name free, so other
    // errors refuse the rename.
    return ::lstat(to.c_str(), &existing) != 0 && errno == ENOENT &&
           std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace platform
