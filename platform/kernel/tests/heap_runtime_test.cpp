/*
 * Exercises the C runtime's allocation calls against the session's heap, which records live
 * blocks, misuses and the task that owns each block. Tests allocate through the rt_ functions and
 * then ask the heap what it recorded. Planned faults on the same heap make chosen requests fail,
 * and they must be set before the request they are meant for. Two tests run code inside a task,
 * because the leak report is available only after that task has ended.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/memory/fresh_storage.h"
#include "kernel/memory/runtime_heap.h"
#include "testing/session_fixture.h"
#include "win16/heap.h"

namespace platform {
namespace {

class RuntimeHeapTest : public testing::SessionTest {
  protected:
    // Boots the session first, so the allocation calls in a test body have a heap to work on.
    void SetUp() override { session(); }
    RuntimeHeap& heap() { return session().service<RuntimeHeap>(); }

    static bool all_bytes_are(const void* block, size_t size, std::byte value) {
        const auto* bytes = static_cast<const std::byte*>(block);
        return std::all_of(bytes, bytes + size, [value](std::byte b) { return b == value; });
    }
};

TEST_F(RuntimeHeapTest, BlocksAreAlignedForAnyTypeAndFilledUnlessCleared) {
    for (size_t size : {1u, 3u, 20u, 4096u, 8192u}) {
        SCOPED_TRACE(size);
        void* fresh = rt_malloc(size);
        void* cleared = rt_calloc(size, 1);
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(cleared, nullptr);
        // As with the standard malloc, the address must suit the most strictly aligned ordinary
        // type, even for a block of one byte.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(fresh) % alignof(std::max_align_t), 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(cleared) % alignof(std::max_align_t), 0u);
        // Fresh memory carries a known fill value, so code that relies on it being zero fails in a
        // repeatable way.
        EXPECT_TRUE(all_bytes_are(fresh, size, fresh_memory_fill));
        EXPECT_TRUE(all_bytes_are(cleared, size, std::byte{0}));
        rt_free(fresh);
        rt_free(cleared);
    }
    EXPECT_EQ(heap().live_block_count(), 0u);
}

TEST_F(RuntimeHeapTest, EmptyRequestsStillGiveDistinctBlocks) {
    void* first = rt_malloc(0);
    void* second = rt_malloc(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // A resize to 0 returns a block instead of just freeing the old one. The old pointer is used
    // up, so third is freed and first is not.
    void* third = rt_realloc(first, 0);
    EXPECT_NE(third, nullptr);
    rt_free(second);
    rt_free(third);
    EXPECT_EQ(heap().live_block_count(), 0u);
    EXPECT_TRUE(heap().misuses().empty());
}

TEST_F(RuntimeHeapTest, CallocRefusesAnOverflowingProduct) {
    // The true product is about one and a half times SIZE_MAX; multiplying without a check would
    // wrap to a smaller size and hand out too little memory.
    EXPECT_EQ(rt_calloc(SIZE_MAX / 2, 3), nullptr);
    EXPECT_EQ(heap().live_block_count(), 0u);
}

TEST_F(RuntimeHeapTest, ReallocKeepsTheContentsWhenGrowingAndShrinking) {
    // With a null pointer, realloc acts as malloc.
    auto* table = static_cast<char*>(rt_realloc(nullptr, 50));
    std::memcpy(table, "pointer table", 14);
    table = static_cast<char*>(rt_realloc(table, 100));
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table, "pointer table");
    // Only the added bytes, 50 to 99, are checked for the fill; the earlier ones belong to the old
    // block.
    EXPECT_TRUE(all_bytes_are(table + 50, 50, fresh_memory_fill));
    table = static_cast<char*>(rt_realloc(table, 8));
    // The text with its NUL took 14 bytes, so the cut to 8 loses the terminator and the length has
    // to be given.
    EXPECT_EQ(std::string(table, 8), "pointer ");
    rt_free(table);
    EXPECT_EQ(heap().live_block_count(), 0u);
}

TEST_F(RuntimeHeapTest, FailedReallocKeepsTheOldBlock) {
    auto* block = static_cast<char*>(rt_malloc(16));
    std::strcpy(block, "kept");
    // Counting starts when the fault is set, so the earlier rt_malloc does not count and the next
    // request, the realloc, is refused.
    heap().faults().fail_nth(1);
    EXPECT_EQ(rt_realloc(block, 32), nullptr);
    EXPECT_STREQ(block, "kept");
    EXPECT_EQ(heap().live_block_count(), 1u);
    rt_free(block);
}

// The two faults work side by side. The second request fails once and the third passes again,
// while the size fault hits exactly 4096 and lets 4095 through. The last two requests exceed the
// largest block and need no planned fault.
TEST_F(RuntimeHeapTest, RefusesTheNthAndTheGivenSizeAndTheLargest) {
    heap().faults().fail_size(4096);
    heap().faults().fail_nth(2);
    EXPECT_NE(rt_malloc(10), nullptr);
    EXPECT_EQ(rt_malloc(10), nullptr);
    EXPECT_NE(rt_malloc(10), nullptr);
    EXPECT_EQ(rt_malloc(4096), nullptr);
    EXPECT_NE(rt_malloc(4095), nullptr);
    EXPECT_EQ(rt_malloc(SIZE_MAX), nullptr);
    EXPECT_EQ(rt_malloc(RuntimeHeap::default_max_block_size + 1), nullptr);
}

TEST_F(RuntimeHeapTest, ABudgetThatRunsOutRefusesEverythingAfter) {
    // Five records use 100 of the 110 bytes and a sixth would need 120. Ten bytes remain, yet a
    // request for one byte fails afterwards: after the first refusal the budget stays closed.
    heap().faults().set_budget(110);
    int records = 0;
    while (rt_malloc(20)) {
        ++records;
    }
    EXPECT_EQ(records, 5);
    EXPECT_EQ(rt_malloc(1), nullptr);
    EXPECT_EQ(rt_calloc(1, 1), nullptr);
}

TEST_F(RuntimeHeapTest, ForeignPointersAreReportedNotFreed) {
    int on_the_stack = 0;
    TaskId task = scheduler().start({"careless", [&on_the_stack] {
                                         // Freeing null is legal and leaves no record, so only the
                                         // second free of the block and the realloc of a stack
                                         // address count as misuses.
                                         rt_free(nullptr);
                                         void* block = rt_malloc(8);
                                         rt_free(block);
                                         rt_free(block);
                                         EXPECT_EQ(rt_realloc(&on_the_stack, 16), nullptr);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    ASSERT_EQ(heap().misuses().size(), 2u);
    EXPECT_EQ(heap().misuses()[0].call, "rt_free");
    EXPECT_EQ(heap().misuses()[1].call, "rt_realloc");
    EXPECT_EQ(heap().misuses()[1].address, &on_the_stack);
    EXPECT_EQ(heap().misuses()[1].task, task);
    // Misuses appear in the ended task's leak report along with unfreed blocks, in the order they
    // happened.
    const std::vector<Leak>& report = scheduler().end_of(task)->leaks;
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].kind, "heap misuse");
    EXPECT_NE(report[1].description.find("rt_realloc of "), std::string::npos);
}

TEST_F(RuntimeHeapTest, TaskEndFreesAndReportsItsBlocksOldestFirst) {
    // Allocated outside the task, so the end of the task must neither free nor report it.
    void* drivers = rt_malloc(5);
    TaskId task = scheduler().start({"leaky", [] {
                                         rt_malloc(4096);
                                         // Freed at once, so it is missing from the report; the
                                         // other two blocks appear as 4096 and 50 * 20 = 1000
                                         // bytes.
                                         rt_free(rt_malloc(10));
                                         rt_calloc(50, 20);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    std::vector<std::string> report;
    for (const Leak& leak : scheduler().end_of(task)->leaks) {
        report.push_back(leak.kind + ": " + leak.description);
    }
    EXPECT_EQ(report,
              (std::vector<std::string>{"heap block: 4096 bytes", "heap block: 1000 bytes"}));
    // The task's blocks have really been released, and the one left is the block made before it
    // started.
    ASSERT_EQ(heap().blocks().size(), 1u);
    EXPECT_EQ(heap().blocks()[0].address, drivers);
    rt_free(drivers);
}

}  // namespace
}  // namespace platform
