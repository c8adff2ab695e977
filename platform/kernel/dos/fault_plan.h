// Faults a test asks the DOS machine to produce: a disk that fills up after so many more bytes,
// and file operations on given paths that fail with a chosen DOS error. Paths are given in their
// canonical form ("C:\DIR\FILE.TXT", as `DosMachine::resolve` spells them); a program's own
// spelling of the path ("c:/dir/file.txt") then meets the fault too.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "kernel/dos/dos_error.h"

namespace platform {

enum class FaultKind : uint8_t { Open, Read, Write, Seek, Delete, Rename };

class FaultPlan {
  public:
    // Every further byte by which files on the drive grow counts; after `bytes` the disk is full.
    void fill_disk_after(char drive, uint64_t bytes);
    std::optional<uint64_t> disk_budget(char drive) const;
    void spend_disk_budget(char drive, uint64_t bytes);

    // Fails the operation on the file. Read and write faults strike a transfer that reaches
    // `offset`; the bytes before it are still transferred by that call.
    void fail(FaultKind kind, const std::string& dos_path, DosError error, uint64_t offset = 0);
    struct Fault {
        DosError error = DosError::None;
        uint64_t offset = 0;
    };
    std::optional<Fault> fault(FaultKind kind, const std::string& dos_path) const;
    void clear();

  private:
    std::map<char, uint64_t> disk_budgets_;
    std::map<std::pair<FaultKind, std::string>, Fault> faults_;
};

}  // namespace platform
