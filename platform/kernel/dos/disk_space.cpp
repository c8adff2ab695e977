/*
 * Turns byte counts into whole clusters and back, so that disk space can be told in DOS's small
 * fields. SimulatedDisk keeps the free count inside its geometry: bytes_that_fit only asks how
 * much of a write has room, while resize moves the count when a file's size changes.
 * host_disk_free keeps no state and asks the host on each call.
 */
#include "kernel/dos/disk_space.h"

#include <sys/statvfs.h>

#include <algorithm>

namespace platform {

namespace {

constexpr uint64_t max_count = 0xFFFF;
constexpr uint64_t host_sector_bytes = 512;
constexpr uint64_t max_sectors_per_cluster = 64;

}  // namespace

DiskFree SimulatedDisk::free() const {
    return {geometry_.sectors_per_cluster, geometry_.free_clusters, geometry_.bytes_per_sector,
            geometry_.total_clusters};
}

uint64_t SimulatedDisk::clusters_for(uint64_t bytes) const {
    uint64_t cluster = uint64_t{geometry_.bytes_per_sector} * geometry_.sectors_per_cluster;
    // Rounds up: with 512-byte clusters, 513 bytes take 2. A geometry with a zero in it gives 0
    // clusters instead of a division by zero.
    return cluster == 0 ? 0 : (bytes + cluster - 1) / cluster;
}

uint64_t SimulatedDisk::bytes_that_fit(uint64_t size, uint64_t position, uint64_t count) const {
    uint64_t cluster = uint64_t{geometry_.bytes_per_sector} * geometry_.sectors_per_cluster;
    // The slack in the file's last cluster counts as room: with 512-byte clusters, a size of 100
    // and 1 cluster free, capacity is 1024, so 2000 bytes at position 100 are cut to 924.
    uint64_t capacity = (clusters_for(size) + geometry_.free_clusters) * cluster;
    if (position + count <= std::max(size, capacity)) {
        return count;
    }
    return capacity > position ? capacity - position : 0;
}

void SimulatedDisk::resize(uint64_t old_size, uint64_t new_size) {
    uint64_t before = clusters_for(old_size);
    uint64_t after = clusters_for(new_size);
    uint64_t free = geometry_.free_clusters;
    // The count stops at 0 and at the total, so it cannot wrap when narrowed to 16 bits.
    free = after > before ? free - std::min(free, after - before)
                          : std::min<uint64_t>(geometry_.total_clusters, free + before - after);
    geometry_.free_clusters = static_cast<uint16_t>(free);
}

std::optional<DiskFree> host_disk_free(const std::filesystem::path& folder) {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) {
        return std::nullopt;
    }
    uint64_t total_sectors = uint64_t{info.f_blocks} * info.f_frsize / host_sector_bytes;
    uint64_t free_sectors = uint64_t{info.f_bavail} * info.f_frsize / host_sector_bytes;
    uint64_t sectors_per_cluster = 1;
    // A 1 GiB volume has 2,097,152 sectors; 32 per cluster still gives 65,536, one too many, so it
    // ends at 64 with 32,768 clusters.
    while (total_sectors / sectors_per_cluster > max_count &&
           sectors_per_cluster < max_sectors_per_cluster) {
        sectors_per_cluster *= 2;
    }
    DiskFree out;
    out.bytes_per_sector = static_cast<uint16_t>(host_sector_bytes);
    out.sectors_per_cluster = static_cast<uint16_t>(sectors_per_cluster);
    out.total_clusters =
        static_cast<uint16_t>(std::min(max_count, total_sectors / sectors_per_cluster));
    out.available_clusters =
        static_cast<uint16_t>(std::min(max_count, free_sectors / sectors_per_cluster));
    return out;
}

}  // namespace platform
