/*
 * Hands out handle values from a fixed table of slots, using a cursor that moves round the range.
 */
#include "kernel/core/handle_table.h"

namespace platform {

// One slot for each 16-bit value, so indexing with a uint16_t needs no bounds check.
HandleTable::HandleTable() : slots_(0x10000) {}

uint16_t HandleTable::allocate(HandleType type, void* object) {
    constexpr uint32_t span = last_value - first_value + 1;
    for (uint32_t tried = 0; tried < span; ++tried) {
        uint32_t value = cursor_;
        cursor_ = cursor_ == last_value ? first_value : cursor_ + 1;
        Slot& slot = slots_[value];
        if (slot.type == HandleType::Free) {
            slot = {type, object};
            ++live_;
            return static_cast<uint16_t>(value);
        }
    }
    return 0;
}

void HandleTable::release(uint16_t value) {
    Slot& slot = slots_[value];
    // Releasing a free value does nothing, which keeps live_ right.
    if (slot.type != HandleType::Free) {
        slot = {};
        --live_;
    }
}

}  // namespace platform
