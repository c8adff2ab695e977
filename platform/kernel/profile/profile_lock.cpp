/*
 * Takes an exclusive `flock` on a file beside the target and keeps it until the object is
 * destroyed. The constructor repeats open, lock and compare until it holds the file now under that
 * name, or gives up on an error. `fd_` is set only on success, so the destructor acts only on a
 * lock that was gained.
 */
#include "kernel/profile/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

bool same_file(int fd, const std::filesystem::path& path) {
    struct stat locked {};
    struct stat named {};
    return ::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

}  // namespace

ProfileLock::ProfileLock(const std::filesystem::path& target) {
    path_ = target;
    path_.replace_filename("." + target.filename().string() + ".lock");
    for (;;) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            return;
        }
        int locked = 0;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // A waiter can wake with a lock on a file the previous holder has just unlinked; it then
        // closes that descriptor and opens the name again.
        if (locked == 0 && same_file(fd, path_)) {
            fd_ = fd;
            return;
        }
        ::close(fd);
        if (locked != 0) {
            return;
        }
    }
}

// The name goes while the lock is still held. After a close, another writer could lock the file
// and then lose its name to this unlink.
ProfileLock::~ProfileLock() {
    if (fd_ >= 0) {
        ::unlink(path_.c_str());
        ::close(fd_);
    }
}

}  // namespace platform
