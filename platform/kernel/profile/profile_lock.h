// An advisory lock that makes one writer at a time re-read and replace a profile file: `flock` on
// a hidden lock file beside it (".WIN.INI.lock" for "WIN.INI"), shared by every session, ours or
// not, that follows the same rule.
//
// The holder removes the lock file before it lets go, so none stays behind; a writer that finds,
// once it holds the lock, that the file it locked is no longer the one under that name starts
// again, so two writers never hold locks on different files of the same name. A lock file left
// by a killed writer is taken over by the next one.
#pragma once

#include <filesystem>

namespace platform {

class ProfileLock {
  public:
    // Waits for the lock; `held` is false when the lock file cannot be made (a missing or
    // read-only folder), in which case the file cannot be replaced either.
    explicit ProfileLock(const std::filesystem::path& target);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    bool held() const { return fd_ >= 0; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace platform
