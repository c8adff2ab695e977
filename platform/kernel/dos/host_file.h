// An open host file descriptor, closed when the object goes.
#pragma once

#include <utility>

namespace platform {

class HostFile {
  public:
    HostFile() = default;
    explicit HostFile(int fd) : fd_(fd) {}
    ~HostFile();
    HostFile(HostFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace platform
