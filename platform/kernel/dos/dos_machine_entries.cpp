/*
 * Deletes and renames entries and reads or changes their attributes, each named by a DOS path. An
 * operation first locates its path, which also brings pending writes to the host, and then makes
 * its checks. Deleting and renaming ask the fault plan next, then make the host call, and record
 * the change in the entry index and the stored attributes after that call has succeeded. Those
 * records are keyed by host folder, host name or host path, so they have to follow the host step
 * by step.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/dos/dos_machine.h"
#include "kernel/dos/host_mode.h"
#include "kernel/dos/host_rename.h"

namespace platform {

namespace fs = std::filesystem;

DosError DosMachine::remove(std::string_view path) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    if (!place->entry) {
        return place->path.is_root() ? DosError::AccessDenied : DosError::FileNotFound;
    }
    if (entry_attributes(place->host()) & (attr_directory | attr_read_only)) {
        return DosError::AccessDenied;
    }
    if (auto fault = faults_.fault(FaultKind::Delete, place->path.text())) {
        return fault->error;
    }
    // Size and mode are read while the file still exists: the size is what the drive gets back,
    // and the mode goes to the index with the vacated name.
    HostInfo info = host_info(place->host().c_str()).value_or(HostInfo{});
    if (::unlink(place->host().c_str()) != 0) {
        return DosError::AccessDenied;
    }
    note_growth(*place->drive, info.size, 0);
    index_.removed(place->folder, place->entry->host_name, info.mode);
    attributes_.erase(place->host());
    return DosError::None;
}

DosError DosMachine::rename(std::string_view from, std::string_view to) {
    DosResult<Located> source = locate(from);
    if (!source.ok()) {
        return source.error();
    }
    DosResult<DosPath> target_path = resolve(to);
    if (!target_path.ok()) {
        return target_path.error();
    }
    // Resolving works on the text alone, so different drives are reported before the target drive
    // is touched, and ahead of a missing source.
    if (target_path->drive != source->path.drive) {
        return DosError::NotSameDevice;
    }
    if (!source->entry) {
        return source->path.is_root() ? DosError::AccessDenied : DosError::FileNotFound;
    }
    DosResult<Located> target = locate(to);
    if (!target.ok()) {
        return target.error();
    }
    // An existing target is refused, not replaced. Renaming a file to its own name ends here too,
    // even with other letter case, since both texts resolve to the same path.
    if (target->entry || target->path.is_root()) {
        return DosError::AccessDenied;
    }
    if (auto fault = faults_.fault(FaultKind::Rename, source->path.text())) {
        return fault->error;
    }
    std::optional<mode_t> former_mode;
    fs::path old_host = source->host();
    HostInfo info = host_info(old_host.c_str()).value_or(HostInfo{});
    // The entry has to be filled in before the rename, because host() builds the target's host
    // path from its host name. If the index remembers a former entry of this name, its host name
    // is taken again and former_mode is set.
    target->entry =
        IndexedEntry{new_host_name(target.value(), source->entry->is_directory, former_mode),
                     target->path.leaf(), source->entry->is_directory, source->entry->listed};
    if (!rename_without_replacing(old_host, target->host())) {
        return DosError::AccessDenied;
    }
    // Within one folder the index gets a single change; across folders the entry leaves one folder
    // and joins the other.
    if (source->folder == target->folder) {
        index_.renamed(source->folder, source->entry->host_name, info.mode, *target->entry);
    } else {
        index_.removed(source->folder, source->entry->host_name, info.mode);
        index_.added(target->folder, *target->entry);
    }
    attributes_.move(old_host, target->host(), source->entry->is_directory);
    if (former_mode) {
        apply_former_mode(target->host(), *former_mode);
    }
    return DosError::None;
}

DosResult<uint8_t> DosMachine::attributes(std::string_view path) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    if (!place->entry) {
        return place->path.is_root() ? DosError::AccessDenied : DosError::FileNotFound;
    }
    // Three sources are joined: the stored attributes, the bits the host mode implies, and those
    // that follow from the host name.
    return static_cast<uint8_t>(entry_attributes(place->host()) |
                                name_attributes(place->entry->host_name));
}

DosError DosMachine::set_attributes(std::string_view path, uint8_t attributes) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    if (!place->entry) {
        return place->path.is_root() ? DosError::AccessDenied : DosError::FileNotFound;
    }
    bool is_directory = place->entry->is_directory;
    // The volume bit is refused for every entry. The directory bit is accepted on a directory, so
    // a value read from one can be written back, but it cannot turn a file into a directory.
    if ((attributes & attr_volume) || (attributes & attr_directory && !is_directory)) {
        return DosError::AccessDenied;
    }
    attributes_.set(place->host(), attributes);
    // A directory keeps its host mode; there the read-only bit lives in the stored attributes
    // alone.
    if (!is_directory) {
        apply_read_only(place->host(), attributes & attr_read_only);
    }
    return DosError::None;
}

}  // namespace platform
