/*
 * Decides for each allocation request whether it should fail. A request first advances the
 * countdown, then meets the standing rules, and only one that passes both is measured against the
 * budget.
 */
#include "kernel/memory/allocation_faults.h"

#include <algorithm>

namespace platform {

bool AllocationFaults::refuses(const AllocationRequest& request) const {
    if (above_ && request.size > *above_) {
        return true;
    }
    if (std::ranges::find(sizes_, request.size) != sizes_.end() ||
        std::ranges::find(tasks_, request.task) != tasks_.end()) {
        return true;
    }
    return std::ranges::any_of(
        flag_sets_, [&](UINT flags) { return flags != 0 && (request.flags & flags) == flags; });
}

bool AllocationFaults::admit(const AllocationRequest& request) {
    // The countdown moves even for a request another rule refuses: from 2, the first request
    // leaves 1 and the second is refused.
    bool nth_is_due = countdown_ > 0 && --countdown_ == 0;
    bool refused = nth_is_due || refuses(request);
    if (!refused && budget_) {
        if (request.size > *budget_) {
            // Dropping the remainder keeps a smaller request from slipping in later: with 100
            // left, refusing 150 also makes a following 50 fail.
            budget_ = 0;
            refused = true;
        } else {
            *budget_ -= request.size;
        }
    }
    if (refused) {
        ++refused_;
    }
    return !refused;
}

}  // namespace platform
