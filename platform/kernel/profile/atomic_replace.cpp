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

// The name the new file takes just before it is renamed over the target: hidden, beside it, one
// per target, so that the next writer removes what a writer killed at that moment left.
std::filesystem::path sibling_of(const std::filesystem::path& target) {
    std::filesystem::path name = target;
    name.replace_filename("." + target.filename().string() + ".new");
    return name;
}

// The new file, unnamed where the file system allows it, so that a writer killed while writing
// leaves nothing; otherwise already under the sibling's name.
FileDescriptor create_new_file(const std::filesystem::path& target, bool& named) {
    std::filesystem::path folder = target.parent_path();
    FileDescriptor unnamed(
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    named = !unnamed.is_open();
    if (!named) {
        return unnamed;
    }
    std::filesystem::path sibling = sibling_of(target);
    ::unlink(sibling.c_str());
    return FileDescriptor(::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
}

bool give_name(int fd, const std::filesystem::path& sibling) {
    ::unlink(sibling.c_str());
    std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, sibling.c_str(), AT_SYMLINK_FOLLOW) == 0;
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
    bool named = false;
    FileDescriptor fd = create_new_file(target, named);
    if (!fd.is_open()) {
        return false;
    }
    std::filesystem::path sibling = sibling_of(target);
    bool written = keep_permissions(target, fd.get()) && write_all(fd.get(), bytes) &&
                   ::fsync(fd.get()) == 0 && (named || give_name(fd.get(), sibling));
    if (!fd.close() || !written || std::rename(sibling.c_str(), target.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    flush_directory(target.parent_path());
    return true;
}

}  // namespace platform
