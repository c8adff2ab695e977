#include "kernel/dos/write_behind.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// A file size limit makes the write that passes it short and the next one fail; only a write made
// at once can say so.
bool within_size_limit(uint64_t end) {
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           end <= limit.rlim_cur;
}

}  // namespace

bool WriteBehind::begin(int fd, HostFileId id, uint64_t position) {
    if (!within_size_limit(position + block_size) ||
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(position),
                    static_cast<off_t>(block_size)) != 0) {
        return false;
    }
    data_.reserve(block_size);
    data_.clear();
    fd_ = fd;
    id_ = id;
    start_ = position;
    return true;
}

void WriteBehind::append(std::span<const std::byte> data) {
    data_.insert(data_.end(), data.begin(), data.end());
}

bool WriteBehind::write_out() {
    size_t done = 0;
    while (done < data_.size()) {
        ssize_t put = ::pwrite(fd_, data_.data() + done, data_.size() - done,
                               static_cast<off_t>(start_ + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        done += static_cast<size_t>(put);
    }
    bool complete = done == data_.size();
    data_.clear();
    fd_ = -1;
    return complete;
}

}  // namespace platform
