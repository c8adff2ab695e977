#include "kernel/profile/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

namespace platform {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool is_open() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Closing can report a write that failed late, so it is checked like a write.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A hidden name beside the target, created exclusively so that a file left by an earlier crash
// is never written into.
FileDescriptor create_sibling(const std::filesystem::path& target, std::filesystem::path& name) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target;
        name.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) +
                              "." + std::to_string(serial++) + ".new");
        FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.is_open() || errno != EEXIST) {
            return fd;
        }
    }
    return FileDescriptor(-1);
}

bool keep_permissions(const std::filesystem::path& target, int fd) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        return errno == ENOENT;
    }
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void flush_directory(const std::filesystem::path& directory) {
    FileDescriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.is_open()) {
        ::fsync(fd.get());
    }
}

}  // namespace

bool replace_file_contents(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path sibling;
    FileDescriptor fd = create_sibling(target, sibling);
    if (!fd.is_open()) {
        return false;
    }
    bool written =
        keep_permissions(target, fd.get()) && write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || std::rename(sibling.c_str(), target.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    flush_directory(target.parent_path());
    return true;
}

}  // namespace platform
