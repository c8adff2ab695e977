// `velora mkdisks OUTDIR [--disk-size BYTES]`: the distribution disks built from the package's
// module files: OUTDIR/DISK1, DISK2 …, one folder per medium. Disk 1 starts with INSTALL.EXE
// (as it is, since it runs from the disk) and the setup script appsetup.inf; the package's files
// follow in the compressed form (TOCRLF.EX_ …), each on the first disk with room left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/options.h"

namespace launcher {

// A 5.25-inch double-density disk, so that the package spans several; unless the size is given,
// disk 1 grows to hold INSTALL.EXE where that is larger (an unoptimised build's).
inline constexpr uint64_t default_disk_size = 368640;

struct DiskPlan {
    std::filesystem::path package_dir;
    std::filesystem::path out_dir;
    std::optional<uint64_t> disk_size;
};

// Writes the disks; the number of disks, or 0 after a message on stderr.
int build_distribution_disks(const DiskPlan& plan);

int run_mkdisks_command(const Options& options);

}  // namespace launcher
