// Every task's own local heap. A task reaches only the blocks it allocated; another task's local
// handle fails as a bad handle would.
#pragma once

#include "kernel/memory/block_heap.h"

namespace platform {

class LocalHeap final : public BlockHeap {
  public:
    // A local heap lives in a 64 KB data segment.
    static constexpr DWORD max_local_block_size = 0xFFFF;

    explicit LocalHeap(Session& session);
};

}  // namespace platform
