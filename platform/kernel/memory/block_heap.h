// A heap of handle-named memory blocks, the machinery behind the global and the local heap.
//
// Each block belongs to the task that allocated it (0: the system, never reported) and is freed,
// and listed in the leak report, when that task ends; a block allocated while a library's code
// runs in its data segment (its initialisation or exit routine) belongs to the library instead,
// outlives the task that loaded it and is freed when the library is unloaded. A moveable block
// counts its locks; a block moves only when it is resized, so code that keeps a pointer past its
// unlock and a resize reads freed memory (which the sanitizer build catches).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kernel/core/handle_table.h"
#include "kernel/core/task_observer.h"
#include "kernel/memory/allocation_faults.h"
#include "kernel/memory/lock_faults.h"
#include "win16/types.h"

namespace platform {

class Session;

// What sets one heap apart from the other.
struct BlockFlavor {
    HandleType type = HandleType::Global;
    std::string_view kind;       // in leak reports: "global block"
    UINT shareable_flag = 0;     // a block with it may be locked by any task (strict sharing)
    UINT discardable_flags = 0;  // kept as allocated, reported by flags(), changed by modify
    bool owner_only = false;     // only the owning task reaches its blocks
    DWORD max_block_size = 0;
};

struct BlockInfo {
    uint16_t handle = 0;
    TaskId owner = 0;
    DWORD size = 0;
    UINT flags = 0;  // as allocated
    unsigned lock_count = 0;
    uint16_t library = 0;  // the owning library's instance, or 0
};

struct BlockSpan {
    uint16_t handle = 0;
    std::span<std::byte> bytes;
};

struct SharingViolation {
    uint16_t handle = 0;
    TaskId owner = 0;
    TaskId locker = 0;
};

class BlockHeap : public TaskObserver {
  public:
    static constexpr unsigned max_lock_count = 0xFF;

    BlockHeap(Session& session, const BlockFlavor& flavor);
    ~BlockHeap() override;
    BlockHeap(const BlockHeap&) = delete;
    BlockHeap& operator=(const BlockHeap&) = delete;

    // The calling task is the owner. 0 on failure.
    uint16_t allocate(UINT flags, DWORD size);
    // The handle on success; 0 on failure with the block unchanged.
    uint16_t reallocate(uint16_t handle, DWORD size, UINT flags);
    // False when the handle names no block or the block is locked.
    bool free(uint16_t handle);
    std::byte* lock(uint16_t handle);
    // True while the block stays locked.
    bool unlock(uint16_t handle);
    DWORD size(uint16_t handle) const;
    // Shareable and discardable flags as allocated, the lock count in the low byte.
    UINT flags(uint16_t handle) const;
    // The block holding the address and its bytes, so a reader can stay within them.
    std::optional<BlockSpan> block_containing(const void* address) const;

    // While a library's code runs in its own data segment (nested libraries stack), new blocks
    // belong to it; any task reaches them, since only the library's code knows their handles.
    void enter_library(uint16_t instance) { libraries_.push_back(instance); }
    void leave_library() { libraries_.pop_back(); }
    // The library is gone: the blocks it still owned are freed and listed as its leaks.
    void library_unloaded(uint16_t instance);
    const std::vector<Leak>& library_leaks() const { return library_leaks_; }

    // ---- Controls and observation for tests ----
    void set_max_block_size(DWORD size) { flavor_.max_block_size = size; }
    DWORD max_block_size() const { return flavor_.max_block_size; }
    // Records a lock of a block without the shareable flag by a task other than its owner.
    void set_strict_sharing(bool strict) { strict_sharing_ = strict; }
    const std::vector<SharingViolation>& sharing_violations() const { return violations_; }
    AllocationFaults& allocation_faults() { return allocation_faults_; }
    LockFaults& lock_faults() { return lock_faults_; }
    size_t live_block_count() const { return blocks_.size(); }
    std::vector<BlockInfo> blocks() const;  // in handle order
    std::optional<BlockInfo> block(uint16_t handle) const;

    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Block {
        uint16_t handle = 0;
        TaskId owner = 0;
        UINT flags = 0;
        DWORD size = 0;
        DWORD capacity = 0;
        unsigned locks = 0;
        uint16_t library = 0;
        std::unique_ptr<std::byte[]> storage;
    };

    Block* find(uint16_t handle) const;
    bool resize_in_place(Block& block, DWORD size, bool zeroed);
    bool move(Block& block, DWORD size, bool zeroed);
    void note_foreign_lock(const Block& block);
    void release(uint16_t handle);
    static BlockInfo info_of(const Block& block);

    Session& session_;
    BlockFlavor flavor_;
    std::map<uint16_t, std::unique_ptr<Block>> blocks_;
    std::map<const std::byte*, uint16_t> by_address_;
    AllocationFaults allocation_faults_;
    LockFaults lock_faults_;
    bool strict_sharing_ = false;
    std::vector<SharingViolation> violations_;
    std::vector<uint16_t> libraries_;
    std::vector<Leak> library_leaks_;
};

}  // namespace platform
