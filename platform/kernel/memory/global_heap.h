// The system-wide global heap: any task may lock a block by its handle (a handle travels in a
// message), and a block belongs to the task that allocated it.
#pragma once

#include "kernel/memory/block_heap.h"

namespace platform {

class GlobalHeap final : public BlockHeap {
  public:
    static constexpr DWORD default_max_block_size = 16 * 1024 * 1024;

    explicit GlobalHeap(Session& session);
};

}  // namespace platform
