// Collecting a program's small sequential writes (4 KB chunks) to one host file into host writes of
// up to 64 KB, so that they cost one system call in sixteen. One file at a time has bytes waiting;
// the DOS machine writes them out before anything else looks at that file (any handle's read,
// seek, size, time stamp, close or cut, and every service that goes by a path), before another
// file's write is collected, and at task and session end. The disk space for the block is taken
// on the host before the first byte is collected (an allocation that keeps the file's size), so a
// full disk still shows as a short count on the write that runs out: when the space cannot be
// taken, the write goes straight to the host as it would without this buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kernel/dos/read_ahead.h"

namespace platform {

class WriteBehind {
  public:
    static constexpr size_t block_size = 64 * 1024;

    bool holds(HostFileId id) const { return waiting() && id_ == id; }
    // Whether `count` bytes at `position` of the file continue what is waiting and still fit.
    bool continues(HostFileId id, uint64_t position, size_t count) const {
        return holds(id) && position == start_ + data_.size() && data_.size() + count <= block_size;
    }
    // Starts collecting for the file at `position` once the host gave the space for a block;
    // false (nothing collected) when it did not. Nothing may be waiting.
    bool begin(int fd, HostFileId id, uint64_t position);
    void append(std::span<const std::byte> data);
    // Writes what is waiting to the host; false when the host refused some of it.
    bool flush() { return !waiting() || write_out(); }
    HostFileId file() const { return id_; }

  private:
    bool waiting() const { return fd_ >= 0; }
    bool write_out();

    std::vector<std::byte> data_;
    int fd_ = -1;
    HostFileId id_;
    uint64_t start_ = 0;
};

}  // namespace platform
