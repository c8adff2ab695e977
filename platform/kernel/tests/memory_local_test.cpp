/*
 * Checks the Local memory calls, whose blocks belong to the heap of whoever allocates them. A task
 * cannot reach blocks made outside it, and the test code outside any task cannot reach the task's.
 * Blocks a task leaves behind are freed and reported when it ends, which the tests read after
 * run_expecting has run the task bodies. The last test covers the segment calls, which are checked
 * only through the log they write.
 */
#include <cstring>
#include <string>
#include <vector>

#include "kernel/memory/fresh_storage.h"
#include "kernel/memory/local_heap.h"
#include "kernel/memory/segment_call_log.h"
#include "testing/session_fixture.h"
#include "win16/memory.h"

namespace platform {
namespace {

class LocalMemoryTest : public testing::SessionTest {
  protected:
    void SetUp() override { session(); }
    LocalHeap& heap() { return session().service<LocalHeap>(); }
};

TEST_F(LocalMemoryTest, BlocksLockResizeAndFreeLikeGlobalOnes) {
    HLOCAL block = LocalAlloc(LHND, 10);
    auto* text = static_cast<char*>(LocalLock(block));
    ASSERT_NE(text, nullptr);
    // The explicit length makes this compare all ten bytes, where a plain C string would stop at
    // the first zero.
    EXPECT_EQ(std::string(text, 10), std::string(10, '\0'));
    std::strcpy(text, "local");
    // A refused free returns the handle. The unlock that follows takes the count from 1 to 0,
    // which gives false and lets the block be resized and freed.
    EXPECT_EQ(LocalFree(block), block);  // locked
    EXPECT_FALSE(LocalUnlock(block));

    EXPECT_EQ(LocalReAlloc(block, 300, LMEM_MOVEABLE), block);
    EXPECT_EQ(LocalSize(block), 300u);
    // The text written at 10 bytes must survive the growth to 300, even if the block has moved.
    EXPECT_STREQ(static_cast<char*>(LocalLock(block)), "local");
    LocalUnlock(block);
    EXPECT_FALSE(LocalFree(block));
    EXPECT_EQ(LocalLock(block), nullptr);
}

TEST_F(LocalMemoryTest, FixedBlockHoldsTheFillPatternUnlessZeroed) {
    auto* fresh = static_cast<std::byte*>(LocalLock(LocalAlloc(LMEM_FIXED, 4)));
    auto* zeroed = static_cast<std::byte*>(LocalLock(LocalAlloc(LPTR, 4)));
    // Checks the last of the four bytes, so the fill has to reach the end of the block.
    EXPECT_EQ(fresh[3], fresh_memory_fill);
    EXPECT_EQ(zeroed[3], std::byte{0});
    EXPECT_FALSE(LocalAlloc(LMEM_MOVEABLE, 0));
}

TEST_F(LocalMemoryTest, AnotherTasksHandleIsNotInTheCallersHeap) {
    HLOCAL drivers = LocalAlloc(LMEM_MOVEABLE, 16);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, 16);
    HLOCAL tasks;
    scheduler().start({"task", [&] {
                           // The handle is live, but it belongs to the heap used outside tasks, so
                           // inside this task it counts as unknown: null, size 0, and the handle
                           // back from LocalFree.
                           EXPECT_EQ(LocalLock(drivers), nullptr);
                           EXPECT_EQ(LocalSize(drivers), 0u);
                           EXPECT_EQ(LocalFree(drivers), drivers);
                           // A global handle in local clothing is refused as well.
                           EXPECT_EQ(LocalLock(HLOCAL(global.value())), nullptr);
                           tasks = LocalAlloc(LMEM_MOVEABLE, 16);
                           // Keeps the task and its block alive. Had the task ended, its block
                           // would be gone and the failed lock below would prove nothing about
                           // separate heaps.
                           Session::current().scheduler().wait("the end");
                           return 0;
                       }});
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(LocalLock(tasks), nullptr);
    EXPECT_NE(LocalLock(drivers), nullptr);
}

TEST_F(LocalMemoryTest, TaskEndFreesAndReportsItsLocalBlocks) {
    HLOCAL kept;
    TaskId task = scheduler().start({"leaky", [&kept] {
                                         kept = LocalAlloc(LMEM_MOVEABLE, 40);
                                         // Freed in time, so only the 40-byte block may be
                                         // reported.
                                         LocalFree(LocalAlloc(LMEM_FIXED, 8));
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    const std::vector<Leak>& leaks = scheduler().end_of(task)->leaks;
    ASSERT_EQ(leaks.size(), 1u);
    EXPECT_EQ(leaks[0].kind, "local block");
    char expected[64];
    // 0x0002 is LMEM_MOVEABLE.
    std::snprintf(expected, sizeof expected, "handle 0x%04X, 40 bytes, flags 0x0002, lock count 0",
                  kept.value());
    EXPECT_EQ(leaks[0].description, expected);
    EXPECT_EQ(heap().live_block_count(), 0u);
}

TEST_F(LocalMemoryTest, SegmentCallsOnlyLeaveATrace) {
    TaskId task = scheduler().start({"library init", [] {
                                         UnlockSegment(0xFFFF);
                                         LockData(0);
                                         UnlockData(0);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    const auto& calls = session().service<SegmentCallLog>().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, SegmentCall::UnlockSegment);
    // The argument is logged just as it was passed.
    EXPECT_EQ(calls[0].argument, 0xFFFFu);
    EXPECT_EQ(calls[1].call, SegmentCall::LockData);
    EXPECT_EQ(calls[2].call, SegmentCall::UnlockData);
    // Each entry also names its calling task, which can still be compared after that task has
    // ended.
    EXPECT_EQ(calls[2].task, task);
}

}  // namespace
}  // namespace platform
