// Every task's own local heap. A task reaches only the blocks it allocated; another task's local
// handle fails as a bad handle would. A library's heap lives in its one data segment: what its
// initialisation and exit routines allocate (LibraryDataSegment) is the library's, reachable from
// every task, kept after the loading task ends and freed when the library is unloaded.
#pragma once

#include "kernel/memory/block_heap.h"

namespace platform {

class LocalHeap final : public BlockHeap {
  public:
    // A local heap lives in a 64 KB data segment.
    static constexpr DWORD max_local_block_size = 0xFFFF;

    explicit LocalHeap(Session& session);
};

// While it lives, the library's code runs in the library's data segment.
class LibraryDataSegment {
  public:
    LibraryDataSegment(LocalHeap& heap, uint16_t instance) : heap_(heap) {
        heap_.enter_library(instance);
    }
    ~LibraryDataSegment() { heap_.leave_library(); }
    LibraryDataSegment(const LibraryDataSegment&) = delete;
    LibraryDataSegment& operator=(const LibraryDataSegment&) = delete;

  private:
    LocalHeap& heap_;
};

}  // namespace platform
