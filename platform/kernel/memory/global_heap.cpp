/*
 * Sets up the shared block machinery for global memory: handles work from every task, and the DDE
 * share flag exempts a block from strict-sharing records.
 */
#include "kernel/memory/global_heap.h"

#include "win16/memory.h"

namespace platform {

GlobalHeap::GlobalHeap(Session& session)
    : BlockHeap(session, {.type = HandleType::Global,
                          .kind = "global block",
                          .shareable_flag = GMEM_DDESHARE,
                          .discardable_flags = GMEM_DISCARDABLE,
                          .owner_only = false,
                          .max_block_size = default_max_block_size}) {}

}  // namespace platform
