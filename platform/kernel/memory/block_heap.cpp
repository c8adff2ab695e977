/*
 * Keeps each block under two keys: its handle, which callers use, and its storage address, which
 * leads from a raw pointer back to the block. Both maps and the session's handle table must change
 * together whenever a block is made, moved or released. Calls made for a task look the handle up
 * through one ownership check, while clean-up at the end of a task or library works on the block
 * map directly. Injected faults are consulted after the plain argument checks, so invalid calls do
 * not use up a countdown.
 */
#include "kernel/memory/block_heap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/memory/fresh_storage.h"
#include "win16/memory.h"

namespace platform {

namespace {

std::string describe(const BlockInfo& block) {
    char text[96];
    std::snprintf(text, sizeof text, "handle 0x%04X, %u bytes, flags 0x%04X, lock count %u",
                  block.handle, block.size, block.flags, block.lock_count);
    return text;
}

}  // namespace

BlockHeap::BlockHeap(Session& session, const BlockFlavor& flavor)
    : session_(session), flavor_(flavor) {
    session_.scheduler().add_observer(this);
}

BlockHeap::~BlockHeap() {
    session_.scheduler().remove_observer(this);
    // The session's handle table holds plain pointers to these blocks, so the handles must go
    // before the member maps free the blocks.
    for (const auto& [handle, block] : blocks_) {
        session_.handles().release(handle);
    }
}

BlockHeap::Block* BlockHeap::find(uint16_t handle) const {
    Block* block = session_.handles().find_as<Block>(handle, flavor_.type);
    // In an owner-only heap another task's handle looks the same as an unknown one. A library's
    // block is exempt because its owner is 0, which would match no running task.
    if (block && flavor_.owner_only && block->library == 0 && block->owner != current_task_id()) {
        return nullptr;
    }
    return block;
}

uint16_t BlockHeap::allocate(UINT flags, DWORD size) {
    // The fault check comes last because it has side effects: a request refused for its size
    // neither advances the countdown nor spends budget.
    if (size == 0 || size > flavor_.max_block_size ||
        !allocation_faults_.admit({current_task_id(), size, flags})) {
        return 0;
    }
    auto block = std::make_unique<Block>();
    block->storage = new_storage(size, flags & GMEM_ZEROINIT);
    if (!block->storage) {
        return 0;
    }
    // The handle is taken after the storage, so a failure on either step has nothing to undo: the
    // local pointer frees what was built so far.
    uint16_t handle = session_.handles().allocate(flavor_.type, block.get());
    if (handle == 0) {
        return 0;
    }
    block->handle = handle;
    // The innermost library on the stack owns the block. Library and task ownership exclude each
    // other, so the end of the loading task passes over a library's block.
    block->library = libraries_.empty() ? 0 : libraries_.back();
    block->owner = block->library ? 0 : current_task_id();
    block->flags = flags;
    block->size = size;
    block->capacity = size;
    by_address_.emplace(block->storage.get(), handle);
    blocks_.emplace(handle, std::move(block));
    return handle;
}

uint16_t BlockHeap::reallocate(uint16_t handle, DWORD size, UINT flags) {
    Block* block = find(handle);
    if (!block) {
        return 0;
    }
    // Modify changes only the discardable flags and ignores the size, so it works on a locked
    // block and never meets the fault rules.
    if (flags & GMEM_MODIFY) {
        block->flags =
            (block->flags & ~flavor_.discardable_flags) | (flags & flavor_.discardable_flags);
        return handle;
    }
    // The whole new size is charged to the budget, not the growth: resizing 100 bytes to 120 costs
    // 120. The flag rules see the block's stored flags, not the ones passed in.
    if (size == 0 || size > flavor_.max_block_size ||
        !allocation_faults_.admit({current_task_id(), size, block->flags})) {
        return 0;
    }
    bool zeroed = flags & GMEM_ZEROINIT;
    // An explicit moveable flag lets even a fixed or locked block move, which invalidates pointers
    // to it. Without that flag, only an unlocked moveable block may move.
    bool may_move =
        (flags & GMEM_MOVEABLE) || ((block->flags & GMEM_MOVEABLE) && block->locks == 0);
    bool resized = may_move ? move(*block, size, zeroed) : resize_in_place(*block, size, zeroed);
    return resized ? handle : 0;
}

// A block that must stay put can shrink, and grow again up to what it once held.
bool BlockHeap::resize_in_place(Block& block, DWORD size, bool zeroed) {
    // Capacity is the size of the real storage and does not shrink with the block: 100 bytes cut
    // to 40 can grow back to 100, but 101 fails.
    if (size > block.capacity) {
        return false;
    }
    if (size > block.size) {
        // Bytes given up by an earlier shrink still hold old data, so the regained part is filled
        // again as fresh memory.
        fill_fresh({block.storage.get() + block.size, size - block.size}, zeroed);
    }
    block.size = size;
    return true;
}

bool BlockHeap::move(Block& block, DWORD size, bool zeroed) {
    std::unique_ptr<std::byte[]> storage = new_storage(size, zeroed);
    if (!storage) {
        return false;
    }
    // Only the part common to both sizes is copied; when the block grows, the tail keeps the fill
    // that new_storage gave it.
    std::memcpy(storage.get(), block.storage.get(), std::min(size, block.size));
    // The address key must be removed while the block still holds its old storage, since the
    // assignment below frees that storage and replaces the pointer.
    by_address_.erase(block.storage.get());
    block.storage = std::move(storage);
    by_address_.emplace(block.storage.get(), block.handle);
    block.size = size;
    block.capacity = size;
    return true;
}

bool BlockHeap::free(uint16_t handle) {
    Block* block = find(handle);
    if (!block || block->locks > 0) {
        return false;
    }
    release(handle);
    return true;
}

void BlockHeap::release(uint16_t handle) {
    // The handle must be in the map, as the result is not checked. Going round the ownership check
    // lets clean-up release blocks whichever task is current.
    auto it = blocks_.find(handle);
    by_address_.erase(it->second->storage.get());
    session_.handles().release(handle);
    blocks_.erase(it);
}

std::byte* BlockHeap::lock(uint16_t handle) {
    Block* block = find(handle);
    // An unknown handle is rejected before the fault check, so it does not count towards the n-th
    // lock.
    if (!block || !lock_faults_.admit(handle)) {
        return nullptr;
    }
    // A fixed block is handed out without counting, so unlocking it returns false and a lock never
    // prevents its being freed.
    if (block->flags & GMEM_MOVEABLE) {
        // The count has to fit the low byte that flags() reports, so the lock after the 255th
        // fails instead of spilling into the flag bits.
        if (block->locks == max_lock_count) {
            return nullptr;
        }
        ++block->locks;
    }
    note_foreign_lock(*block);
    return block->storage.get();
}

// The driver (task 0) inspects whatever it likes, and a block of the system's belongs to no task.
void BlockHeap::note_foreign_lock(const Block& block) {
    TaskId locker = current_task_id();
    // A violation is only recorded; the lock itself still succeeds.
    if (strict_sharing_ && locker != 0 && block.owner != 0 && locker != block.owner &&
        !(block.flags & flavor_.shareable_flag)) {
        violations_.push_back({block.handle, block.owner, locker});
    }
}

bool BlockHeap::unlock(uint16_t handle) {
    Block* block = find(handle);
    if (!block || block->locks == 0) {
        return false;
    }
    // From 2 locks this returns true, from 1 it returns false. That last false is the same answer
    // a bad handle gets.
    return --block->locks > 0;
}

DWORD BlockHeap::size(uint16_t handle) const {
    const Block* block = find(handle);
    return block ? block->size : 0;
}

UINT BlockHeap::flags(uint16_t handle) const {
    const Block* block = find(handle);
    if (!block) {
        return 0;
    }
    UINT kept = flavor_.shareable_flag | flavor_.discardable_flags;
    return static_cast<UINT>((block->flags & kept) | block->locks);
}

std::optional<BlockSpan> BlockHeap::block_containing(const void* address) const {
    const auto* byte = static_cast<const std::byte*>(address);
    // This finds the first block starting beyond the address, so the one before it is the only
    // candidate. For a 16-byte block at 1000, address 1015 is inside and 1016 is not.
    auto it = by_address_.upper_bound(byte);
    if (it == by_address_.begin()) {
        return std::nullopt;
    }
    --it;
    const Block* block = find(it->second);
    // The limit is the current size, not the capacity, so bytes cut off by a shrink in place
    // belong to no block.
    if (!block || byte >= block->storage.get() + block->size) {
        return std::nullopt;
    }
    return BlockSpan{block->handle, {block->storage.get(), block->size}};
}

BlockInfo BlockHeap::info_of(const Block& block) {
    return {block.handle, block.owner, block.size, block.flags, block.locks, block.library};
}

std::vector<BlockInfo> BlockHeap::blocks() const {
    std::vector<BlockInfo> result;
    for (const auto& [handle, block] : blocks_) {
        result.push_back(info_of(*block));
    }
    return result;
}

std::optional<BlockInfo> BlockHeap::block(uint16_t handle) const {
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) {
        return std::nullopt;
    }
    return info_of(*it->second);
}

void BlockHeap::task_ended(TaskId task, std::vector<Leak>& leaks) {
    // Handles are gathered first because release() erases from the map being walked, which would
    // invalidate the loop's iterator.
    std::vector<uint16_t> owned;
    for (const auto& [handle, block] : blocks_) {
        if (block->owner == task) {
            leaks.push_back({std::string(flavor_.kind), describe(info_of(*block))});
            owned.push_back(handle);
        }
    }
    for (uint16_t handle : owned) {
        release(handle);
    }
}

void BlockHeap::library_unloaded(uint16_t instance) {
    std::vector<uint16_t> owned;
    for (const auto& [handle, block] : blocks_) {
        if (block->library == instance) {
            library_leaks_.push_back({std::string(flavor_.kind), describe(info_of(*block))});
            owned.push_back(handle);
        }
    }
    for (uint16_t handle : owned) {
        release(handle);
    }
}

}  // namespace platform
