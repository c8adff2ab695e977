// Failures a test injects into a heap's allocations: the n-th one from now, every one above a
// size or of a size, every one carrying some flags or made by some task, or every one once a
// byte budget runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/types.h"

namespace platform {

struct AllocationRequest {
    TaskId task = 0;
    size_t size = 0;
    UINT flags = 0;
};

class AllocationFaults {
  public:
    // 1 fails the next allocation; each call replaces the previous count.
    void fail_nth(uint32_t n) { countdown_ = n; }
    void fail_above(size_t size) { above_ = size; }
    void fail_size(size_t size) { sizes_.push_back(size); }
    // Every allocation whose flags include all of these (a non-zero set).
    void fail_with_flags(UINT flags) { flag_sets_.push_back(flags); }
    void fail_for_task(TaskId task) { tasks_.push_back(task); }
    // The bytes still to be handed out, counted as they are allocated (frees give nothing back).
    // An allocation that does not fit fails, and so does every one after it.
    void set_budget(size_t bytes) { budget_ = bytes; }
    void clear() { *this = AllocationFaults(); }

    // False when this allocation is to fail; an admitted one is charged to the budget.
    bool admit(const AllocationRequest& request);
    uint32_t refused_count() const { return refused_; }

  private:
    bool refuses(const AllocationRequest& request) const;

    uint32_t countdown_ = 0;
    std::optional<size_t> above_;
    std::vector<size_t> sizes_;
    std::vector<UINT> flag_sets_;
    std::vector<TaskId> tasks_;
    std::optional<size_t> budget_;
    uint32_t refused_ = 0;
};

}  // namespace platform
