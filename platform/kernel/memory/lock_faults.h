// Failures a test injects into a heap's locks: the n-th lock from now, or every lock of a block.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class LockFaults {
  public:
    // 1 fails the next lock; each call replaces the previous count.
    void fail_nth(uint32_t n) { countdown_ = n; }
    void fail_handle(uint16_t handle) { handles_.push_back(handle); }
    void clear() { *this = LockFaults(); }

    // False when this lock is to fail.
    bool admit(uint16_t handle) {
        bool nth_is_due = countdown_ > 0 && --countdown_ == 0;
        return !nth_is_due && std::ranges::find(handles_, handle) == handles_.end();
    }

  private:
    uint32_t countdown_ = 0;
    std::vector<uint16_t> handles_;
};

}  // namespace platform
