/*
 * Hands out host memory by address and remembers each live block with its size, owner and serial
 * number. Looking an address up before touching it turns a bad free or resize into a record
 * instead of a host heap error. When a task ends, its remaining blocks are reported and freed, and
 * its misuses are reported after them.
 */
#include "kernel/memory/runtime_heap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/memory/fresh_storage.h"

namespace platform {

RuntimeHeap::RuntimeHeap(Session& session) : session_(session) {
    session_.scheduler().add_observer(this);
}

RuntimeHeap::~RuntimeHeap() {
    session_.scheduler().remove_observer(this);
}

void* RuntimeHeap::allocate(size_t size, bool zeroed) {
    // Flags go in as 0, so a fault rule based on flags never matches here.
    if (size > max_block_size_ || !faults_.admit({current_task_id(), size, 0})) {
        return nullptr;
    }
    // A zero-byte request still gets a block of its own, so null always means "no memory".
    std::unique_ptr<std::byte[]> storage = new_storage(std::max<size_t>(size, 1), zeroed);
    if (!storage) {
        return nullptr;
    }
    // The address is read before the storage is moved into the map, which leaves the local pointer
    // empty.
    void* address = storage.get();
    blocks_.emplace(address, Block{std::move(storage), size, current_task_id(), next_serial_++});
    return address;
}

void* RuntimeHeap::reallocate(void* address, size_t size) {
    if (!address) {
        return allocate(size, false);
    }
    auto old = blocks_.find(address);
    if (old == blocks_.end()) {
        note_misuse("rt_realloc", address);
        return nullptr;
    }
    // Allocating first keeps the old block intact on failure. The iterator to it stays valid,
    // since inserting into a std::map moves no entries. The new block belongs to the calling task,
    // whoever owned the old one.
    void* moved = allocate(size, false);
    if (!moved) {
        return nullptr;
    }
    std::memcpy(moved, address, std::min(size, old->second.size));
    blocks_.erase(old);
    return moved;
}

void RuntimeHeap::free(void* address) {
    if (!address) {
        return;
    }
    // A second free of the same address finds no entry and is recorded, unless the address has
    // been handed out again meanwhile.
    if (blocks_.erase(address) == 0) {
        note_misuse("rt_free", address);
    }
}

void RuntimeHeap::note_misuse(std::string_view call, const void* address) {
    // The call name is stored as a view, so it must outlive the record; the callers here pass
    // string literals.
    misuses_.push_back({current_task_id(), call, address});
}

// The map is ordered by address, which can differ between runs, so the serial number gives a
// stable order. The pointers are valid only until their blocks are erased.
std::vector<const RuntimeHeap::Block*> RuntimeHeap::oldest_first() const {
    std::vector<const Block*> result;
    for (const auto& [address, block] : blocks_) {
        result.push_back(&block);
    }
    std::ranges::sort(result, {}, &Block::serial);
    return result;
}

std::vector<HeapBlockInfo> RuntimeHeap::blocks() const {
    std::vector<HeapBlockInfo> result;
    for (const Block* block : oldest_first()) {
        result.push_back({block->storage.get(), block->size, block->owner});
    }
    return result;
}

void RuntimeHeap::task_ended(TaskId task, std::vector<Leak>& leaks) {
    for (const Block* block : oldest_first()) {
        if (block->owner == task) {
            leaks.push_back({"heap block", std::to_string(block->size) + " bytes"});
        }
    }
    // Erasing waits until the report is written, because the loop above reads the blocks through
    // pointers into this map.
    std::erase_if(blocks_, [task](const auto& entry) { return entry.second.owner == task; });
    for (const HeapMisuse& misuse : misuses_) {
        if (misuse.task == task) {
            char text[96];
            // A string view need not end in a null character, so its length is passed as the
            // precision.
            std::snprintf(text, sizeof text, "%.*s of %p, which the heap never gave out",
                          static_cast<int>(misuse.call.size()), misuse.call.data(), misuse.address);
            leaks.push_back({"heap misuse", text});
        }
    }
}

}  // namespace platform
