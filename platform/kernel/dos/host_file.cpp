/*
 * Closes the owned descriptor on destruction or replacement; a move leaves -1 behind, so two
 * objects never close the same one.
 */
#include "kernel/dos/host_file.h"

#include <unistd.h>

namespace platform {

HostFile::~HostFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

}  // namespace platform
