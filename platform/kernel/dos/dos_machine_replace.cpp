// Replacing a file by another in one rename: the replacing file is first given the owner, group
// and permission bits of the one it replaces and flushed to the disk, then renamed over it, and
// the folder is flushed, so that a crash at any moment leaves the old file or the new one, each
// complete, under the name. A name that is a symbolic link keeps the link: the file it leads to
// (inside the drive, as every link DOS follows) is the one replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "kernel/dos/dos_machine.h"
#include "kernel/dos/host_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool prepare_replacement(const fs::path& replacement, const struct stat& replaced) {
    HostFile file(::open(replacement.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat own {};
    if (!file.is_open() || ::fstat(file.fd(), &own) != 0) {
        return false;
    }
    if ((own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid) &&
        ::fchown(file.fd(), replaced.st_uid, replaced.st_gid) != 0) {
        return false;
    }
    return ::fchmod(file.fd(), replaced.st_mode & 07777) == 0 && ::fsync(file.fd()) == 0;
}

void flush_folder(const fs::path& folder) {
    HostFile handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.is_open()) {
        ::fsync(handle.fd());
    }
}

}  // namespace

DosError DosMachine::replace_file(std::string_view from, std::string_view to) {
    DosResult<Located> source = locate(from);
    if (!source.ok()) {
        return source.error();
    }
    DosResult<Located> target = locate(to);
    if (!target.ok()) {
        return target.error();
    }
    if (target->path.drive != source->path.drive) {
        return DosError::NotSameDevice;
    }
    if (!source->entry || !target->entry) {
        return DosError::FileNotFound;
    }
    if (source->entry->is_directory || source->path.text() == target->path.text() ||
        (entry_attributes(target->host()) & (attr_directory | attr_read_only))) {
        return DosError::AccessDenied;
    }
    if (auto fault = faults_.fault(FaultKind::Delete, target->path.text())) {
        return fault->error;
    }
    if (auto fault = faults_.fault(FaultKind::Rename, source->path.text())) {
        return fault->error;
    }
    fs::path replacement = source->host();
    std::error_code error;
    fs::path replaced = fs::canonical(target->host(), error);
    struct stat replaced_info {};
    std::optional<HostInfo> replacement_info = host_info(replacement.c_str());
    if (error || !replacement_info || ::stat(replaced.c_str(), &replaced_info) != 0 ||
        !prepare_replacement(replacement, replaced_info)) {
        return DosError::AccessDenied;
    }
    if (::rename(replacement.c_str(), replaced.c_str()) != 0) {
        return errno == EXDEV ? DosError::NotSameDevice : DosError::AccessDenied;
    }
    flush_folder(replaced.parent_path());
    note_growth(*target->drive, static_cast<uint64_t>(replaced_info.st_size), 0);
    index_.removed(source->folder, source->entry->host_name, replacement_info->mode);
    attributes_.erase(replacement);
    attributes_.add(target->host(), attr_archive);
    return DosError::None;
}

}  // namespace platform
