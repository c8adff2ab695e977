// Free space as DOS reports it (clusters of sectors of bytes), either simulated with a geometry a
// test chooses, where files take whole clusters so a disk fills up as they grow, or read from the
// host file system and scaled into DOS's 16-bit fields.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct DiskFree {
    uint16_t sectors_per_cluster = 0;
    uint16_t available_clusters = 0;
    uint16_t bytes_per_sector = 0;
    uint16_t total_clusters = 0;
};

struct DiskGeometry {
    uint16_t bytes_per_sector = 512;
    uint16_t sectors_per_cluster = 1;
    uint16_t total_clusters = 0;
    uint16_t free_clusters = 0;
};

class SimulatedDisk {
  public:
    explicit SimulatedDisk(DiskGeometry geometry) : geometry_(geometry) {}

    DiskFree free() const;
    // How many of `count` bytes written at `position` into a file of `size` bytes fit on the disk.
    uint64_t bytes_that_fit(uint64_t size, uint64_t position, uint64_t count) const;
    // A file grew or shrank (a deleted file shrinks to 0): its clusters are taken or given back.
    void resize(uint64_t old_size, uint64_t new_size);

  private:
    uint64_t clusters_for(uint64_t bytes) const;

    DiskGeometry geometry_;
};

// The host file system's free space in 512-byte sectors, with the cluster size doubled until the
// counts fit 16 bits; beyond what 16 bits can say (about 2 GB) the counts stay at their maximum.
std::optional<DiskFree> host_disk_free(const std::filesystem::path& folder);

}  // namespace platform
