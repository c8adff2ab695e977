// The machine's drives: a letter, a type, the host folder that holds the drive's files (for a
// removable drive, the disk in it, or none), a volume label and, when a test set one, a
// simulated geometry that tracks free space.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "kernel/core/session_config.h"
#include "kernel/dos/disk_space.h"

namespace platform {

struct DriveSettings {
    char letter = 'C';
    DriveType type = DriveType::Fixed;
    std::optional<std::filesystem::path> media;  // host folder; none: no disk in the drive
    std::string label;                           // volume label, up to 11 characters
    std::optional<DiskGeometry> geometry;        // none: the host's free space
};

struct Drive {
    DriveSettings settings;
    std::optional<SimulatedDisk> disk;

    bool ready() const { return settings.media.has_value(); }
    const std::filesystem::path& root() const { return *settings.media; }
};

class DriveTable {
  public:
    // Adds the drive, or replaces the one with the same letter.
    void add(DriveSettings settings);
    Drive* find(char letter);
    const Drive* find(char letter) const;
    // The drive whose host folder holds the path, the innermost one when folders nest.
    const Drive* holding(const std::filesystem::path& host_path) const;
    bool insert_media(char letter, const std::filesystem::path& folder);
    bool eject_media(char letter);

  private:
    std::map<char, Drive> drives_;
};

}  // namespace platform
