#include "kernel/memory/local_heap.h"

#include "win16/memory.h"

namespace platform {

// The block machinery reads the global flag names; the local flags it relies on have the same
// values.
static_assert(LMEM_MOVEABLE == GMEM_MOVEABLE && LMEM_ZEROINIT == GMEM_ZEROINIT &&
              LMEM_MODIFY == GMEM_MODIFY);

LocalHeap::LocalHeap(Session& session)
    : BlockHeap(session, {.type = HandleType::Local,
                          .kind = "local block",
                          .shareable_flag = 0,
                          .discardable_flags = LMEM_DISCARDABLE,
                          .owner_only = true,
                          .max_block_size = max_local_block_size}) {}

}  // namespace platform
