// The C run-time heap of package code (rt_malloc and friends). Blocks belong to the allocating
// task and are freed, and listed in its leak report, when it ends; a free of a pointer the heap
// never gave out is recorded (and reported at the task's end) instead of corrupting anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "kernel/core/task_observer.h"
#include "kernel/memory/allocation_faults.h"

namespace platform {

class Session;

struct HeapBlockInfo {
    const void* address = nullptr;
    size_t size = 0;
    TaskId owner = 0;
};

struct HeapMisuse {
    TaskId task = 0;
    std::string_view call;  // "rt_free", "rt_realloc"
    const void* address = nullptr;
};

class RuntimeHeap final : public TaskObserver {
  public:
    static constexpr size_t default_max_block_size = 16 * 1024 * 1024;

    explicit RuntimeHeap(Session& session);
    ~RuntimeHeap() override;
    RuntimeHeap(const RuntimeHeap&) = delete;
    RuntimeHeap& operator=(const RuntimeHeap&) = delete;

    // Null on failure. Size 0 still gives a unique block.
    void* allocate(size_t size, bool zeroed);
    // Always a new block holding the old contents; null on failure with the old block kept.
    void* reallocate(void* address, size_t size);
    void free(void* address);

    // ---- Controls and observation for tests ----
    void set_max_block_size(size_t size) { max_block_size_ = size; }
    AllocationFaults& faults() { return faults_; }
    size_t live_block_count() const { return blocks_.size(); }
    std::vector<HeapBlockInfo> blocks() const;  // oldest first
    const std::vector<HeapMisuse>& misuses() const { return misuses_; }

    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Block {
        std::unique_ptr<std::byte[]> storage;
        size_t size = 0;
        TaskId owner = 0;
        uint64_t serial = 0;  // allocation order, for reports that read the same every run
    };

    void note_misuse(std::string_view call, const void* address);
    std::vector<const Block*> oldest_first() const;

    Session& session_;
    std::map<const void*, Block> blocks_;
    std::vector<HeapMisuse> misuses_;
    AllocationFaults faults_;
    size_t max_block_size_ = default_max_block_size;
    uint64_t next_serial_ = 0;
};

}  // namespace platform
