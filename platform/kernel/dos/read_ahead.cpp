/*
 * Fills one block from the host and serves later reads from it. Callers check `holds`, call `fill`
 * if it says no, then `copy`, which relies on the position lying within the block.
 */
#include "kernel/dos/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

bool ReadAhead::holds(uint64_t position, size_t count, uint64_t version) const {
    if (!filled_ || version != version_ || position < start_ || position > start_ + length_) {
        return false;
    }
    // A short block means the file ended there, so a read past it is answered with fewer bytes, or
    // none.
    return position + count <= start_ + length_ || length_ < block_size;
}

bool ReadAhead::fill(int fd, uint64_t position, uint64_t version) {
    data_.resize(block_size);
    size_t done = 0;
    // A host read may return less than asked; only 0 marks the end, so the loop continues until
    // then.
    while (done < block_size) {
        ssize_t got = ::pread(fd, data_.data() + done, block_size - done,
                              static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // The old block may be partly overwritten by now, so it must not be used again.
            filled_ = false;
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    start_ = position;
    length_ = done;
    version_ = version;
    filled_ = true;
    return true;
}

size_t ReadAhead::copy(uint64_t position, std::span<std::byte> buffer) const {
    size_t offset = static_cast<size_t>(position - start_);
    size_t count = std::min(buffer.size(), length_ - offset);
    std::memcpy(buffer.data(), data_.data() + offset, count);
    return count;
}

}  // namespace platform
