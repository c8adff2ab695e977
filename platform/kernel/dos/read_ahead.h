// Reading a file opened for reading in host reads of 64 KB, so that a program's sequential small
// reads (4 KB chunks) cost one system call in sixteen. What was read ahead is used only while the
// session has written nothing to that host file since: every write and cut through any handle,
// and every create that empties it, counts as a change of the file's contents version.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {

// A host file as the host knows it, whatever name or link it was opened by.
struct HostFileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const HostFileId&) const = default;
};

struct HostFileIdHash {
    size_t operator()(const HostFileId& id) const noexcept {
        return std::hash<uint64_t>{}(static_cast<uint64_t>(id.inode) * 31 + id.device);
    }
};

// The contents versions of the host files that have something read ahead.
class ContentVersions {
  public:
    // The version of a file that is read ahead; it is followed from now on.
    uint64_t version(HostFileId id) { return versions_[id]; }
    // The session changed the file's contents.
    void changed(HostFileId id) {
        if (!versions_.empty()) {
            auto it = versions_.find(id);
            if (it != versions_.end()) {
                ++it->second;
            }
        }
    }

  private:
    std::unordered_map<HostFileId, uint64_t, HostFileIdHash> versions_;
};

class ReadAhead {
  public:
    static constexpr size_t block_size = 64 * 1024;

    // Whether a read of `count` bytes at `position` can be answered from what was read ahead
    // at `version`: all of it lies in the block, or the block reached the end of the file.
    bool holds(uint64_t position, size_t count, uint64_t version) const;
    // Reads the block at `position`; false when the host read fails.
    bool fill(int fd, uint64_t position, uint64_t version);
    // Copies what the block holds from `position` on, at most the buffer's size; the count.
    size_t copy(uint64_t position, std::span<std::byte> buffer) const;

  private:
    std::vector<std::byte> data_;
    uint64_t start_ = 0;
    size_t length_ = 0;
    uint64_t version_ = 0;
    bool filled_ = false;
};

}  // namespace platform
