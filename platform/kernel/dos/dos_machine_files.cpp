/*
 * Opens and creates files and works out an entry's attributes. Both ways lead through open_host,
 * which opens the host file, records its identity and puts it in the current task's file table,
 * whose index is the DOS handle. Creating splits into replacing an existing entry, which is
 * emptied, and making a new one, which joins the index once the host file exists. Checks that can
 * refuse the call come before the host open, since that open may already empty or make a file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kernel/dos/dos_machine.h"
#include "kernel/dos/host_mode.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

int open_flags(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return O_RDONLY;
        case FileAccess::Write:
            return O_WRONLY;
        case FileAccess::ReadWrite:
            return O_RDWR;
    }
    return O_RDONLY;
}

// Whatever has no case of its own becomes AccessDenied, among it EEXIST from an exclusive create.
DosError errno_error(int error) {
    switch (error) {
        case ENOENT:
            return DosError::FileNotFound;
        case ENOTDIR:
            return DosError::PathNotFound;
        case EMFILE:
        case ENFILE:
            return DosError::TooManyOpenFiles;
        default:
            return DosError::AccessDenied;
    }
}

}  // namespace

// An entry the host cannot describe has no attributes, so it passes a read-only check and the host
// call that follows decides the outcome.
uint8_t DosMachine::entry_attributes(const fs::path& host) const {
    std::optional<HostInfo> info = host_info(host.c_str());
    return info ? entry_attributes(host.native(), *info) : 0;
}

// The host mode adds to the stored attributes and never clears them, so a file made read-only on
// the host shows as such even if nothing is stored for it.
uint8_t DosMachine::entry_attributes(const std::string& host, const HostInfo& info) const {
    uint8_t out = attributes_.get(host);
    if (S_ISDIR(info.mode)) {
        out |= attr_directory;
    }
    if (host_read_only(info.mode)) {
        out |= attr_read_only;
    }
    return out;
}

OpenDosFile* DosMachine::open_file(int handle) {
    return state().files.find(handle);
}

// For a new file the caller must have set place.entry already, because the host path is built from
// it. The identity comes from the opened descriptor, not from a second look at the path, so it
// belongs to the very file that was opened.
DosResult<int> DosMachine::open_host(Located& place, int flags, FileAccess access) {
    fs::path host_path = place.host();
    HostFile host(::open(host_path.c_str(), flags | O_CLOEXEC, 0666));
    if (!host.is_open()) {
        return errno_error(errno);
    }
    struct stat info {};
    if (::fstat(host.fd(), &info) != 0) {
        return DosError::AccessDenied;
    }
    // Of the opens, only one for reading succeeds on a folder; DOS refuses to open a folder.
    if (access == FileAccess::Read && S_ISDIR(info.st_mode)) {
        return DosError::AccessDenied;
    }
    // Emptying a file changes its contents, so its version moves on and blocks other handles have
    // read ahead no longer count as current.
    if (flags & O_TRUNC) {
        versions_.changed({info.st_dev, info.st_ino});
    }
    OpenDosFile file;
    file.id = {info.st_dev, info.st_ino};
    file.host = std::move(host);
    file.dos_path = place.path.text();
    file.host_path = std::move(host_path);
    file.access = access;
    return state().files.add(std::move(file));
}

DosResult<int> DosMachine::open(std::string_view path, FileAccess access) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    // The planned fault and the full table are checked before existence, so they are reported even
    // for a missing file.
    if (auto fault = faults_.fault(FaultKind::Open, place->path.text())) {
        return fault->error;
    }
    if (state().files.full()) {
        return DosError::TooManyOpenFiles;
    }
    if (!place->entry) {
        return place->path.is_root() ? DosError::AccessDenied : DosError::FileNotFound;
    }
    // Opening for reading needs no look at the host entry first: open_host refuses a folder.
    if (access != FileAccess::Read &&
        (entry_attributes(place->host()) & (attr_directory | attr_read_only))) {
        return DosError::AccessDenied;
    }
    return open_host(place.value(), open_flags(access), access);
}

DosResult<int> DosMachine::create(std::string_view path, uint8_t attributes, CreateMode mode) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    if (auto fault = faults_.fault(FaultKind::Open, place->path.text())) {
        return fault->error;
    }
    // Checked before the host file is touched, so a refused create neither makes nor empties it.
    if (state().files.full()) {
        return DosError::TooManyOpenFiles;
    }
    if (place->path.is_root()) {
        return DosError::AccessDenied;
    }
    // Whether the index knows the name decides between emptying the file and making it.
    DosResult<int> handle = place->entry ? replace(place.value(), mode) : create_new(place.value());
    if (handle.ok()) {
        // A created file always carries the archive bit, and of the caller's bits those in
        // attr_stored are kept. Read-only is applied after the open: the host checks permission
        // when opening, so this handle can still write to the file.
        attributes_.set(place->host(), (attributes & attr_stored) | attr_archive);
        apply_read_only(place->host(), attributes & attr_read_only);
    }
    return handle;
}

DosResult<int> DosMachine::replace(Located& place, CreateMode mode) {
    if (mode == CreateMode::New) {
        return DosError::FileExists;
    }
    if (entry_attributes(place.host()) & (attr_directory | attr_read_only)) {
        return DosError::AccessDenied;
    }
    // The size must be read before O_TRUNC discards it. A 5000-byte file is then noted as going
    // from 5000 to 0, which a simulated disk counts as freed.
    uint64_t old_size = host_info(place.host().c_str()).value_or(HostInfo{}).size;
    DosResult<int> handle = open_host(place, O_RDWR | O_TRUNC, FileAccess::ReadWrite);
    if (handle.ok()) {
        note_growth(*place.drive, old_size, 0);
    }
    return handle;
}

DosResult<int> DosMachine::create_new(Located& place) {
    std::optional<mode_t> former_mode;
    // The entry is set ahead of the open because open_host takes the host name from it. It joins
    // the index after the open succeeds.
    place.entry = IndexedEntry{new_host_name(place, false, former_mode), place.path.leaf(), false};
    // O_EXCL makes the open fail if the host already has a file of this name that the index did
    // not show, so that file is not emptied.
    DosResult<int> handle = open_host(place, O_RDWR | O_CREAT | O_EXCL, FileAccess::ReadWrite);
    if (!handle.ok()) {
        return handle;
    }
    index_.added(place.folder, *place.entry);
    // The former mode is restored before create applies the caller's read-only bit, so the
    // caller's choice comes last.
    if (former_mode) {
        apply_former_mode(place.host(), *former_mode);
    }
    return handle;
}

}  // namespace platform
