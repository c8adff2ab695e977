/*
 * Stores planned disk budgets by drive and planned faults by operation and path. It only answers
 * questions and counts down; callers apply the results. Drive letters are upper-cased here, but
 * paths are compared exactly as given.
 */
#include "kernel/dos/fault_plan.h"

#include <algorithm>

#include "kernel/dos/dos_name.h"

namespace platform {

void FaultPlan::fill_disk_after(char drive, uint64_t bytes) {
    disk_budgets_[dos_upper(drive)] = bytes;
}

// Nothing means no limit was planned, whereas 0 means the disk is already full.
std::optional<uint64_t> FaultPlan::disk_budget(char drive) const {
    auto it = disk_budgets_.find(dos_upper(drive));
    return it == disk_budgets_.end() ? std::nullopt : std::optional<uint64_t>(it->second);
}

void FaultPlan::spend_disk_budget(char drive, uint64_t bytes) {
    auto it = disk_budgets_.find(dos_upper(drive));
    if (it != disk_budgets_.end()) {
        // The subtraction stops at zero: spending 150 of 100 leaves 0, where an unsigned wrap
        // would leave a huge budget.
        it->second -= std::min(it->second, bytes);
    }
}

void FaultPlan::fail(FaultKind kind, const std::string& dos_path, DosError error, uint64_t offset) {
    faults_[{kind, dos_path}] = Fault{error, offset};
}

std::optional<FaultPlan::Fault> FaultPlan::fault(FaultKind kind,
                                                 const std::string& dos_path) const {
    // Every read and write asks; without planned faults the lookup key is not even built.
    if (faults_.empty()) {
        return std::nullopt;
    }
    auto it = faults_.find({kind, dos_path});
    return it == faults_.end() ? std::nullopt : std::optional<Fault>(it->second);
}

void FaultPlan::clear() {
    disk_budgets_.clear();
    faults_.clear();
}

}  // namespace platform
