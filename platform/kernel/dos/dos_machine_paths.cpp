/*
 * Translates between DOS paths and host paths. A DOS path is resolved as text against the task's
 * current drive and directories, its drive is made ready, and its folders are then followed one by
 * one through the index, which gives the host name for each DOS name. The result, a Located, is
 * what operations given a path work from. The opposite direction walks a host path down from its
 * drive's root and collects DOS names.
 */
#include "kernel/core/scheduler.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/dos/short_alias.h"

namespace platform {

namespace fs = std::filesystem;

// A drive without a recorded directory is at its root, which is the empty list.
std::vector<std::string> DosMachine::directory_of(char drive) {
    DosTaskState& task = state();
    auto it = task.directories.find(drive);
    return it == task.directories.end() ? std::vector<std::string>{} : it->second;
}

DosResult<DosPath> DosMachine::resolve(std::string_view dos_path, Wildcards wildcards) {
    return resolve_dos_path(
        dos_path, state().current_drive, [this](char drive) { return directory_of(drive); },
        wildcards);
}

// Keeps asking the critical error handler until the drive is ready or the answer is Fail; any
// other answer tests the drive again. Without a handler the answer is Fail. A task whose error
// mode has the fail-critical bit gets the error at once, with no question and no log entry.
DosResult<Drive*> DosMachine::ready_drive(char letter) {
    Drive* drive = drives_.find(letter);
    if (!drive) {
        return DosError::InvalidDrive;
    }
    while (!drive->ready()) {
        if (state().error_mode & error_mode_fail_critical) {
            return DosError::DriveNotReady;
        }
        CriticalAnswer answer =
            critical_handler_ ? critical_handler_(drive->settings.letter) : CriticalAnswer::Fail;
        critical_log_.push_back({current_task_id(), drive->settings.letter, answer});
        if (answer == CriticalAnswer::Fail) {
            return DosError::DriveNotReady;
        }
    }
    return drive;
}

// Each part is looked up in the host folder reached so far, since host names may differ from DOS
// names. A missing part and a file in the middle of the path both give PathNotFound.
DosResult<fs::path> DosMachine::host_folder(Drive& drive, const DosPath& folder) {
    fs::path host = drive.root();
    for (const std::string& part : folder.parts) {
        std::optional<IndexedEntry> entry = index_.find(host, drive.root(), part);
        if (!entry || !entry->is_directory) {
            return DosError::PathNotFound;
        }
        host /= entry->host_name;
    }
    return host;
}

// Except for the root, entry must be set before this is called: either found by locate or filled
// in by an operation that is about to make the file.
fs::path DosMachine::Located::host() const {
    return path.is_root() ? folder : folder / entry->host_name;
}

// A missing last name is not an error here: entry stays empty and the caller decides what that
// means. A missing folder on the way is an error.
DosResult<DosMachine::Located> DosMachine::locate(std::string_view text, Wildcards wildcards) {
    // What goes by a path may look at any file's contents, size or time stamp.
    write_out();
    DosResult<DosPath> path = resolve(text, wildcards);
    if (!path.ok()) {
        return path.error();
    }
    DosResult<Drive*> drive = ready_drive(path->drive);
    if (!drive.ok()) {
        return drive.error();
    }
    Located out;
    out.drive = drive.value();
    out.path = path.value();
    // The root is its own parent, so for a root path this is the drive's root folder, which host()
    // then returns.
    DosResult<fs::path> folder = host_folder(*out.drive, out.path.parent());
    if (!folder.ok()) {
        return folder.error();
    }
    out.folder = folder.value();
    // A last name that may hold wildcards stands for no single entry, so it is left for the caller
    // to match.
    if (!out.path.is_root() && wildcards == Wildcards::Rejected) {
        out.entry = index_.find(out.folder, out.drive->root(), out.path.leaf());
    }
    return out;
}

// Chooses the host name for an entry about to be made: the one the index remembers for this DOS
// name in this folder, with its mode in former_mode, or else the DOS name itself. The former entry
// is taken from the index, so call this once per new entry.
std::string DosMachine::new_host_name(const Located& place, bool is_directory,
                                      std::optional<mode_t>& former_mode) {
    std::optional<FormerEntry> former =
        index_.take_former(place.folder, place.path.leaf(), is_directory);
    if (!former) {
        return place.path.leaf();
    }
    former_mode = former->mode;
    return former->host_name;
}

std::optional<fs::path> DosMachine::host_path(std::string_view dos_path) {
    DosResult<Located> place = locate(dos_path);
    if (!place.ok()) {
        return std::nullopt;
    }
    if (place->path.is_root() || place->entry) {
        return place->host();
    }
    // A name that does not exist yet gets the host path made from its DOS spelling.
    return place->folder / place->path.leaf();
}

std::optional<std::string> DosMachine::dos_path_of(const fs::path& host) {
    std::error_code error;
    // Links are resolved first so that the path can be compared with the drives' roots; the weak
    // form also accepts a tail that does not exist yet.
    fs::path wanted = fs::weakly_canonical(host, error);
    if (error) {
        return std::nullopt;
    }
    const Drive* drive = drives_.holding(wanted);
    if (!drive) {
        return std::nullopt;
    }
    DosPath out{drive->settings.letter, {}};
    fs::path folder = drive->root();
    fs::path relative = wanted.lexically_relative(folder);
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        // The drive's root relative to itself is ".", which adds no part and so yields the root's
        // DOS path.
        if (part->empty() || *part == ".") {
            continue;
        }
        std::string name;
        if (std::optional<IndexedEntry> entry =
                index_.find_host(folder, drive->root(), part->string())) {
            name = entry->dos_name;
        }
        // A name the index does not know is accepted only as the last part and only if it already
        // is an exact short name. An unknown folder in the middle has no DOS path.
        if (name.empty()) {
            std::optional<std::string> exact = exact_short_name(part->string());
            if (!exact || std::next(part) != relative.end()) {
                return std::nullopt;
            }
            name = *exact;
        }
        out.parts.push_back(name);
        // The walk goes on with the host's spelling, because find_host looks names up as the host
        // has them.
        folder /= *part;
    }
    return out.text();
}

}  // namespace platform
