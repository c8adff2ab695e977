/*
 * Walks folders for DOS searches, and makes, removes and selects directories. find_first turns a
 * pattern into a cursor, search steps it over numbered positions and asks entry_at about each
 * until one matches, and find_next goes on from the cursor the caller hands back. The cursor names
 * its folder by an id from the index, which search must still know. Making or removing a directory
 * changes the host first and the index only on success, so the two stay in step.
 */
#include <sys/stat.h>

#include <cstring>

#include "kernel/dos/dos_machine.h"
#include "kernel/dos/host_mode.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Search positions: the volume label, ".", "..", then the folder's slots.
constexpr uint32_t label_position = 0;
constexpr uint32_t dot_position = 1;
constexpr uint32_t dot_dot_position = 2;
constexpr uint32_t first_slot_position = 3;

// The dots are placed literally and padded with blanks, so that fields_match can compare them with
// a pattern like other names.
NameFields dot_fields(std::string_view dots) {
    NameFields out;
    out.fill(' ');
    std::memcpy(out.data(), dots.data(), dots.size());
    return out;
}

// A label shows as an 8.3 name: its first 8 characters, then a "." and the rest.
std::string label_name(std::string_view label) {
    // BACKUPDISK becomes BACKUPDI.SK; characters beyond the extension's length are dropped.
    std::string out(label.substr(0, dos_name_length));
    if (label.size() > dos_name_length) {
        out += '.' + std::string(label.substr(dos_name_length, dos_extension_length));
    }
    return out;
}

// An entry's host path as text, spelled as `folder / name` spells it. Built for every entry a
// search returns, where a std::filesystem::path would be split into components each time.
std::string entry_host_path(const fs::path& folder, std::string_view name) {
    std::string out = folder.native();
    if (!out.empty() && out.back() != '/') {
        out += '/';
    }
    out += name;
    return out;
}

bool attributes_wanted(uint8_t attributes, uint8_t mask) {
    // The mask must ask for each of these three bits that the entry carries: a hidden system file
    // stays out under a mask of hidden alone. Other attributes, such as read-only, do not keep an
    // entry out.
    uint8_t extra = attributes & (attr_hidden | attr_system | attr_directory);
    return (extra & ~mask) == 0;
}

}  // namespace

// An empty result means that this position has nothing to show, not that the search is over;
// search then tries the next one.
std::optional<FoundEntry> DosMachine::entry_at(const FindCursor& cursor, const Drive& drive,
                                               const fs::path& folder, const FolderSlots& slots,
                                               uint32_t position) {
    bool root = folder.native() == drive.root().native();
    // A mask of exactly the volume bit finds the label and nothing else; with further bits set,
    // the label comes in addition to other entries.
    bool label_only = cursor.mask == attr_volume;
    if (position == label_position) {
        if (!root || !(cursor.mask & attr_volume) || drive.settings.label.empty()) {
            return std::nullopt;
        }
        std::string name = label_name(drive.settings.label);
        if (!fields_match(cursor.pattern, name_fields(name))) {
            return std::nullopt;
        }
        return FoundEntry{name, attr_volume, 0, dos_stamp(local_time())};
    }
    if (label_only) {
        return std::nullopt;
    }
    if (position == dot_position || position == dot_dot_position) {
        std::string name = position == dot_position ? "." : "..";
        // A root has no parent, so neither dot entry shows there; elsewhere both need the
        // directory bit in the mask.
        if (root || !(cursor.mask & attr_directory) ||
            !fields_match(cursor.pattern, dot_fields(name))) {
            return std::nullopt;
        }
        // The search has just looked at the folder's time stamp; "." and ".." show it.
        std::optional<timespec> stamp = index_.stamp(folder);
        return FoundEntry{name, attr_directory, 0, stamp ? dos_stamp(stamp->tv_sec) : DosStamp{}};
    }
    // Positions 0 to 2 have returned by now, so the subtraction cannot wrap, and the loop in
    // search keeps the index below the number of slots.
    const std::optional<IndexedEntry>& slot = slots[position - first_slot_position];
    if (!slot || !slot->listed || !fields_match(cursor.pattern, name_fields(slot->dos_name))) {
        return std::nullopt;
    }
    // One look at the host entry gives its attributes, size and time.
    std::string host = entry_host_path(folder, slot->host_name);
    std::optional<HostInfo> info = host_info(host.c_str());
    // An entry the host cannot describe, for instance one deleted meanwhile, is passed over
    // without ending the search.
    if (!info) {
        return std::nullopt;
    }
    auto attributes =
        static_cast<uint8_t>(entry_attributes(host, *info) | name_attributes(slot->host_name));
    if (!attributes_wanted(attributes, cursor.mask)) {
        return std::nullopt;
    }
    // DOS sizes have 32 bits, so a 5 GB file shows 0xFFFFFFFF below instead of a wrapped, much
    // smaller number. Directories show 0.
    uint64_t size = slot->is_directory ? 0 : info->size;
    return FoundEntry{slot->dos_name, attributes,
                      static_cast<uint32_t>(std::min<uint64_t>(size, 0xFFFFFFFF)),
                      dos_stamp(info->modified)};
}

DosResult<FindResult> DosMachine::search(FindCursor cursor, DirectoryIndex::Reread reread) {
    // Bytes still waiting would leave the sizes read from the host behind what programs have
    // written.
    write_out();
    const fs::path* folder = index_.folder_of(cursor.folder_id);
    DosResult<Drive*> drive = ready_drive(cursor.drive);
    if (!folder || !drive.ok()) {
        return DosError::NoMoreFiles;
    }
    const fs::path& host = *folder;
    const FolderSlots& slots = index_.slots(host, drive.value()->root(), reread);
    while (cursor.position < first_slot_position + slots.size()) {
        // The position moves on before the look, so the returned cursor already points past its
        // entry: a hit in slot 0 is position 3 and comes back as 4.
        uint32_t position = cursor.position++;
        if (std::optional<FoundEntry> entry =
                entry_at(cursor, *drive.value(), host, slots, position)) {
            return FindResult{cursor, std::move(*entry)};
        }
    }
    return DosError::NoMoreFiles;
}

DosResult<FindResult> DosMachine::find_first(std::string_view pattern, uint8_t mask) {
    DosResult<Located> place = locate(pattern, Wildcards::Allowed);
    if (!place.ok()) {
        return place.error();
    }
    // A root path has no last part that could serve as the pattern.
    if (place->path.is_root()) {
        return DosError::FileNotFound;
    }
    FindCursor cursor;
    cursor.pattern = pattern_fields(place->path.leaf());
    cursor.mask = mask;
    cursor.drive = place->path.drive;
    cursor.folder_id = index_.id_of(place->folder);
    return search(cursor, DirectoryIndex::Reread::UnlessSettled);
}

DosResult<FindResult> DosMachine::find_next(const FindCursor& cursor) {
    return search(cursor, DirectoryIndex::Reread::WhenChanged);
}

DosError DosMachine::make_directory(std::string_view path) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    if (place->path.is_root() || place->entry) {
        return DosError::AccessDenied;
    }
    if (place->path.directory_text().size() > max_dos_directory_length) {
        return DosError::PathNotFound;
    }
    std::optional<mode_t> former_mode;
    // The entry is filled in before the folder exists so that host() can name it for mkdir.
    place->entry =
        IndexedEntry{new_host_name(place.value(), true, former_mode), place->path.leaf(), true};
    // The mask keeps permission bits and drops file type bits: 040755 becomes 0755. The process's
    // umask still applies to the result.
    if (::mkdir(place->host().c_str(), former_mode.value_or(0777) & 07777) != 0) {
        return DosError::AccessDenied;
    }
    index_.added(place->folder, *place->entry);
    return DosError::None;
}

DosError DosMachine::remove_directory(std::string_view path) {
    DosResult<Located> place = locate(path);
    if (!place.ok()) {
        return place.error();
    }
    if (place->path.is_root()) {
        return DosError::AccessDenied;
    }
    if (!place->entry || !place->entry->is_directory) {
        return DosError::PathNotFound;
    }
    // This looks at the calling task's directory on the path's drive, even when another drive is
    // current.
    if (directory_of(place->path.drive) == place->path.parts) {
        return DosError::CurrentDirectory;
    }
    std::error_code error;
    // The mode must be read before the folder is gone, since the index is given it after the
    // removal.
    HostInfo info = host_info(place->host().c_str()).value_or(HostInfo{});
    if (!fs::is_empty(place->host(), error) || error || !fs::remove(place->host(), error)) {
        return DosError::AccessDenied;
    }
    index_.removed(place->folder, place->entry->host_name, info.mode);
    attributes_.erase(place->host());
    return DosError::None;
}

DosError DosMachine::change_directory(std::string_view path) {
    DosResult<DosPath> target = resolve(path);
    if (!target.ok()) {
        return target.error();
    }
    DosResult<Drive*> drive = ready_drive(target->drive);
    if (!drive.ok()) {
        return drive.error();
    }
    if (target->directory_text().size() > max_dos_directory_length ||
        !host_folder(*drive.value(), target.value()).ok()) {
        return DosError::PathNotFound;
    }
    // Only the directory of the path's own drive changes: moving to D:\X while C: is current
    // leaves C: current.
    state().directories[target->drive] = target->parts;
    return DosError::None;
}

DosResult<std::string> DosMachine::current_directory(int drive_number) {
    if (drive_number < 0 || drive_number > 26) {
        return DosError::InvalidDrive;
    }
    char letter = drive_number == 0 ? current_drive() : static_cast<char>('A' + drive_number - 1);
    // The drive only has to exist; ready_drive is not asked, so no disk needs to be in it.
    if (!drives_.find(letter)) {
        return DosError::InvalidDrive;
    }
    return DosPath{letter, directory_of(letter)}.text();
}

}  // namespace platform
