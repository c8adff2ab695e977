/*
 * Keeps the drives in a map keyed by upper-case letter and finds them by letter or by host path.
 * Folders pass through `host_folder` both when a drive is added and when media is inserted, so
 * `holding` can compare roots component by component.
 */
#include "kernel/dos/drive_table.h"

#include <iterator>

#include "kernel/dos/dos_name.h"
#include "kernel/dos/path_within.h"

namespace platform {

namespace {

// Drive roots are kept canonical so that symlink checks and reverse lookups compare like with like.
std::filesystem::path host_folder(const std::filesystem::path& folder) {
    // With an error code the call does not throw; a failure leaves an empty path, and the purely
    // textual form is used instead.
    std::error_code ignored;
    std::filesystem::path out = std::filesystem::weakly_canonical(folder, ignored);
    if (out.empty()) {
        out = folder.lexically_normal();
    }
    // A trailing slash adds an empty last component, which would keep "/games/" from matching
    // "/games/a". The root "/" has no relative part and stays whole.
    if (out.has_relative_path() && out.filename().empty()) {
        out = out.parent_path();
    }
    return out;
}

}  // namespace

void DriveTable::add(DriveSettings settings) {
    settings.letter = dos_upper(settings.letter);
    if (settings.media) {
        settings.media = host_folder(*settings.media);
    }
    Drive drive{settings, std::nullopt};
    if (settings.geometry) {
        drive.disk.emplace(*settings.geometry);
    }
    drives_.insert_or_assign(settings.letter, std::move(drive));
}

Drive* DriveTable::find(char letter) {
    auto it = drives_.find(dos_upper(letter));
    return it == drives_.end() ? nullptr : &it->second;
}

const Drive* DriveTable::find(char letter) const {
    auto it = drives_.find(dos_upper(letter));
    return it == drives_.end() ? nullptr : &it->second;
}

const Drive* DriveTable::holding(const std::filesystem::path& host_path) const {
    const Drive* best = nullptr;
    size_t best_depth = 0;
    for (const auto& [letter, drive] : drives_) {
        // `ready()` must come first, because `root()` dereferences the media.
        if (!drive.ready() || !path_within(host_path, drive.root())) {
            continue;
        }
        // Depth counts components: for "/a/b/c", root "/a/b" (3) beats "/a" (2). On a tie the
        // lower letter stays.
        size_t depth = std::distance(drive.root().begin(), drive.root().end());
        if (!best || depth > best_depth) {
            best = &drive;
            best_depth = depth;
        }
    }
    return best;
}

bool DriveTable::insert_media(char letter, const std::filesystem::path& folder) {
    Drive* drive = find(letter);
    if (!drive) {
        return false;
    }
    drive->settings.media = host_folder(folder);
    return true;
}

bool DriveTable::eject_media(char letter) {
    Drive* drive = find(letter);
    if (!drive) {
        return false;
    }
    drive->settings.media.reset();
    return true;
}

}  // namespace platform
