/*
 * Checks the Global memory calls against the heap behind them: block contents, lock counts, size
 * limits, handle checks, resizing, sharing between tasks and cleanup when a task ends. Most tests
 * call from outside any task and compare the results with what GlobalHeap reports about its
 * blocks. The sharing and cleanup tests start scheduler tasks, whose bodies run only inside
 * run_expecting, so results are read after that call. Locks matter throughout, because a locked
 * moveable block cannot be freed by GlobalFree and grows only if it is allowed to move.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "kernel/memory/fresh_storage.h"
#include "kernel/memory/global_heap.h"
#include "testing/session_fixture.h"
#include "win16/memory.h"

namespace platform {
namespace {

class GlobalMemoryTest : public testing::SessionTest {
  protected:
    void SetUp() override { session(); }
    GlobalHeap& heap() { return session().service<GlobalHeap>(); }
    // Turns the leaks in a task's end record into "kind: description" lines, in recorded order.
    // Call it only for a task that has ended, since the record is dereferenced directly.
    std::vector<std::string> leak_lines(TaskId task) {
        std::vector<std::string> lines;
        for (const Leak& leak : scheduler().end_of(task)->leaks) {
            lines.push_back(leak.kind + ": " + leak.description);
        }
        return lines;
    }

    // Leaves the block locked, so the caller owes one GlobalUnlock before a moveable block can be
    // freed.
    static std::span<std::byte> bytes_of(HGLOBAL block) {
        return {static_cast<std::byte*>(GlobalLock(block)), GlobalSize(block)};
    }
    // An empty span also gives true.
    static bool all_bytes_are(std::span<const std::byte> bytes, std::byte value) {
        return std::ranges::all_of(bytes, [value](std::byte b) { return b == value; });
    }
};

struct FreshBlockCase {
    UINT flags;
    bool zeroed;
};

void PrintTo(const FreshBlockCase& c, std::ostream* out) {
    *out << "flags " << c.flags;
}

class FreshBlockTest : public GlobalMemoryTest,
                       public ::testing::WithParamInterface<FreshBlockCase> {};

TEST_P(FreshBlockTest, HoldsZeroesOnlyWhenAskedFor) {
    HGLOBAL block = GlobalAlloc(GetParam().flags, 1536);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 1536u);
    std::span<std::byte> bytes = bytes_of(block);
    ASSERT_NE(bytes.data(), nullptr);
    // Without GMEM_ZEROINIT the block holds a fixed fill pattern, not chance contents, so both
    // outcomes can be checked byte by byte.
    EXPECT_TRUE(all_bytes_are(bytes, GetParam().zeroed ? std::byte{0} : fresh_memory_fill));
    // Gives back the lock taken by bytes_of, without which the moveable cases could not be freed.
    GlobalUnlock(block);
    // GlobalFree returns a null handle on success and the handle itself on failure, so false here
    // means freed.
    EXPECT_FALSE(GlobalFree(block));
}

// GHND and GPTR are the moveable and fixed flags joined with GMEM_ZEROINIT, hence the two zeroed
// cases.
INSTANTIATE_TEST_SUITE_P(Flags, FreshBlockTest,
                         ::testing::Values(FreshBlockCase{GMEM_FIXED, false},
                                           FreshBlockCase{GMEM_MOVEABLE, false},
                                           FreshBlockCase{GMEM_MOVEABLE | GMEM_DDESHARE, false},
                                           FreshBlockCase{GHND, true}, FreshBlockCase{GPTR, true}));

TEST_F(GlobalMemoryTest, MoveableBlockCountsLocksAndCannotBeFreedWhileLocked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 64);
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The low byte of the result is the lock count, here 2, and the sharing flag sits above it.
    // GMEM_MOVEABLE is not reported.
    EXPECT_EQ(GlobalFlags(block), GMEM_DDESHARE | 2u);
    EXPECT_EQ(GlobalFree(block), block);

    // The result says whether the block is still locked: the count goes from 2 to 1 and gives
    // true, then from 1 to 0 and gives false.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));  // not locked: the count stays 0
    EXPECT_EQ(GlobalFlags(block), GMEM_DDESHARE);
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(heap().live_block_count(), 0u);
}

TEST_F(GlobalMemoryTest, FixedBlockKeepsNoLockCount) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
    // Locking a fixed block yields its address but counts nothing, so the block can be freed
    // without a matching unlock.
    ASSERT_NE(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalFree(block));
}

TEST_F(GlobalMemoryTest, LockCountStopsAt255) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    for (int i = 0; i < 255; ++i) {
        ASSERT_NE(GlobalLock(block), nullptr) << "lock " << i + 1;
    }
    // GMEM_LOCKCOUNT covers eight bits, so 255 is the highest count it can show. The 256th lock is
    // refused and the count stays, where one more step would carry into the flag bits.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 255u);
}

TEST_F(GlobalMemoryTest, SizesAreBoundedByTheLargestBlock) {
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 0));
    // So near the top of a DWORD that adding a header or rounding up could wrap round to a small
    // size. The request must fail, not yield a tiny block.
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFF0));
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, GlobalHeap::default_max_block_size + 1));
    // Larger than 65,536 bytes, so one block is not held to the size of a single 64K segment.
    HGLOBAL pixels = GlobalAlloc(GMEM_MOVEABLE, 153'600);
    EXPECT_EQ(GlobalSize(pixels), 153'600u);

    // The lower limit applies to later requests only: the existing block keeps its 153,600 bytes
    // although that is now too much. The limit itself is allowed, so 100,000 succeeds and 100,001
    // fails.
    heap().set_max_block_size(100'000);
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 100'001));
    EXPECT_TRUE(GlobalAlloc(GMEM_MOVEABLE, 100'000));
    EXPECT_FALSE(GlobalReAlloc(pixels, 153'601, GMEM_MOVEABLE));
    EXPECT_EQ(GlobalSize(pixels), 153'600u);
}

TEST_F(GlobalMemoryTest, BadHandlesFailCleanly) {
    int window_object = 0;
    // A live handle of another type, so the Global calls have to check the type and not just
    // whether the handle is in use. The int only lends its address as the object.
    HGLOBAL window(session().handles().allocate(HandleType::Window, &window_object));
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 8);
    GlobalFree(freed);
    HGLOBAL local(LocalAlloc(LMEM_MOVEABLE, 8).value());

    // Null, already freed, wrong type, local heap and unused values must all give the same failure
    // results.
    for (HGLOBAL bad : {HGLOBAL(), freed, window, local, HGLOBAL(0xFFFF)}) {
        SCOPED_TRACE(bad.value());
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFlags(bad), 0u);
        EXPECT_FALSE(GlobalReAlloc(bad, 16, GMEM_MOVEABLE));
        // Failure hands the handle back. For the null handle this equals the success result, so
        // the return value cannot tell the two apart there.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    // The failed GlobalFree above must not have released the window's handle.
    EXPECT_EQ(session().handles().type_of(window.value()), HandleType::Window);
}

TEST_F(GlobalMemoryTest, GlobalHandleNamesTheBlockHoldingAnyOfItsBytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    auto* start = static_cast<std::byte*>(GlobalLock(block));
    int elsewhere = 0;

    EXPECT_EQ(GlobalHandle(start), block);
    EXPECT_EQ(GlobalHandle(start + 50), block);
    // Offset 99 is the last byte of the 100, so the match covers the whole block and not just its
    // start.
    EXPECT_EQ(GlobalHandle(start + 99), block);
    EXPECT_FALSE(GlobalHandle(&elsewhere));
    std::optional<BlockSpan> span = heap().block_containing(start + 40);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->handle, block.value());
    EXPECT_EQ(span->bytes.data(), start);
    EXPECT_EQ(span->bytes.size(), 100u);

    GlobalUnlock(block);
    GlobalFree(block);
    // The old address is only looked up here, not read, since its block is gone.
    EXPECT_FALSE(GlobalHandle(start + 50));
}

// One resize of a 32-byte block. `moves` speaks of the address only: a successful resize keeps the
// handle in every case.
struct ReAllocCase {
    std::string name;
    UINT alloc_flags;
    bool locked;
    DWORD new_size;
    UINT realloc_flags;
    bool succeeds;
    bool moves;
};

void PrintTo(const ReAllocCase& c, std::ostream* out) {
    *out << c.name;
}

class ReAllocTest : public GlobalMemoryTest, public ::testing::WithParamInterface<ReAllocCase> {};

TEST_P(ReAllocTest, KeepsHandleAndContents) {
    const ReAllocCase& c = GetParam();
    HGLOBAL block = GlobalAlloc(c.alloc_flags, 32);
    auto* before = static_cast<std::byte*>(GlobalLock(block));
    for (int i = 0; i < 32; ++i) {
        // The values run from 1 to 32, so no original byte can pass for a zeroed one.
        before[i] = std::byte(i + 1);
    }
    // The lock above was needed to fill the block. Only the cases that resize a locked block keep
    // it.
    if (!c.locked) {
        GlobalUnlock(block);
    }

    HGLOBAL result = GlobalReAlloc(block, c.new_size, c.realloc_flags);

    EXPECT_EQ(result, c.succeeds ? block : HGLOBAL());
    // A failed resize must leave the block at its 32 bytes, still filled as before.
    DWORD size = c.succeeds ? c.new_size : 32;
    ASSERT_EQ(GlobalSize(block), size);
    auto* after = static_cast<std::byte*>(GlobalLock(block));
    EXPECT_EQ(after != before, c.moves);
    // Compares what both sizes have in common: 8 bytes after shrinking to 8, and 32 after growing
    // to 64.
    for (DWORD i = 0; i < std::min<DWORD>(size, 32); ++i) {
        ASSERT_EQ(after[i], std::byte(i + 1)) << "byte " << i;
    }
    if (size > 32) {
        // Bytes 32 to 63 are new after growth to 64. They are treated like a fresh block: zero on
        // request, the fill pattern otherwise.
        std::byte fill = c.realloc_flags & GMEM_ZEROINIT ? std::byte{0} : fresh_memory_fill;
        EXPECT_TRUE(all_bytes_are({after + 32, size - 32}, fill));
    }
}

// GMEM_MOVEABLE in the resize flags is leave to move the block. An unlocked moveable block needs
// no such leave and gets a new address even when it shrinks. A locked one may shrink where it is,
// but growing it, or growing a fixed block, fails without the flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReAllocTest,
    ::testing::Values(
        ReAllocCase{"UnlockedMoveableGrows", GMEM_MOVEABLE, false, 64, 0, true, true},
        ReAllocCase{"GrowthIsZeroedOnRequest", GMEM_MOVEABLE, false, 64, GMEM_ZEROINIT, true, true},
        ReAllocCase{"UnlockedMoveableShrinks", GMEM_MOVEABLE, false, 8, 0, true, true},
        ReAllocCase{"LockedMoveableShrinksInPlace", GMEM_MOVEABLE, true, 8, 0, true, false},
        ReAllocCase{"LockedMoveableDoesNotGrow", GMEM_MOVEABLE, true, 64, 0, false, false},
        ReAllocCase{"LockedMoveableGrowsWhenAllowedToMove", GMEM_MOVEABLE, true, 64, GMEM_MOVEABLE,
                    true, true},
        ReAllocCase{"FixedDoesNotGrowInPlace", GMEM_FIXED, false, 64, 0, false, false},
        ReAllocCase{"FixedGrowsWhenAllowedToMove", GMEM_FIXED, false, 64, GMEM_MOVEABLE, true,
                    true},
        ReAllocCase{"ZeroSizeFails", GMEM_MOVEABLE, false, 0, 0, false, false}),
    [](const auto& test) { return test.param.name; });

TEST_F(GlobalMemoryTest, ModifyChangesOnlyTheDiscardableFlag) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 32);
    // With GMEM_MODIFY the size is ignored, so 0 does not fail here as it does in a plain resize,
    // and the block stays at 32 bytes.
    EXPECT_EQ(GlobalReAlloc(block, 0, GMEM_MODIFY | GMEM_DISCARDABLE), block);
    EXPECT_EQ(GlobalFlags(block), GMEM_DDESHARE | GMEM_DISCARDABLE);
    EXPECT_EQ(GlobalSize(block), 32u);
    // Leaving GMEM_DISCARDABLE out takes it away again, while the sharing flag set at allocation
    // remains.
    EXPECT_EQ(GlobalReAlloc(block, 0, GMEM_MODIFY), block);
    EXPECT_EQ(GlobalFlags(block), GMEM_DDESHARE);
}

class SharedBlockTest : public GlobalMemoryTest {
  protected:
    // The owner fills a block and hands its handle over; the other task writes into it by handle.
    void exchange(UINT flags) {
        scheduler().start({"owner", [this, flags] {
                               block = GlobalAlloc(flags, 16);
                               std::strcpy(static_cast<char*>(GlobalLock(block)), "request");
                               GlobalUnlock(block);
                               // Parks the owner with the block unlocked but not freed. Nothing
                               // else can run then, which is why the first run ends as Idle.
                               Session::current().scheduler().wait("the reply");
                               seen_by_owner = static_cast<char*>(GlobalLock(block));
                               GlobalUnlock(block);
                               GlobalFree(block);
                               return 0;
                           }});
        run_expecting(RunOutcome::Idle);
        // The owner is the only task alive at this point, so it is the first entry of the
        // snapshot.
        TaskId owner = scheduler().snapshot().at(0).id;
        scheduler().start({"server", [this, owner] {
                               auto* text = static_cast<char*>(GlobalLock(block));
                               // Copies the text into a std::string before the next line
                               // overwrites the block.
                               seen_by_server = text;
                               std::strcpy(text, "reply");
                               GlobalUnlock(block);
                               // Without this the owner would wait for good, and the second run
                               // would not reach AllExited.
                               Session::current().scheduler().wake(owner);
                               return 0;
                           }});
        run_expecting(RunOutcome::AllExited);
    }

    // Still holds the handle value after the owner has freed the block, so a test can compare it
    // with a recorded violation.
    HGLOBAL block;
    std::string seen_by_server;
    std::string seen_by_owner;
};

TEST_F(SharedBlockTest, AnotherTaskLocksTheBlockByHandleAndItsWritesStay) {
    exchange(GMEM_MOVEABLE | GMEM_DDESHARE);
    EXPECT_EQ(seen_by_server, "request");
    EXPECT_EQ(seen_by_owner, "reply");
}

TEST_F(SharedBlockTest, StrictSharingRecordsForeignLocksOfUnshareableBlocksOnly) {
    heap().set_strict_sharing(true);
    exchange(GMEM_MOVEABLE | GMEM_DDESHARE);
    EXPECT_TRUE(heap().sharing_violations().empty());

    // Strict sharing records the foreign lock but does not refuse it, so the reply still arrives.
    // The single entry is the server's lock; the owner's own two locks are not listed.
    exchange(GMEM_MOVEABLE);
    EXPECT_EQ(seen_by_owner, "reply");
    ASSERT_EQ(heap().sharing_violations().size(), 1u);
    EXPECT_EQ(heap().sharing_violations()[0].handle, block.value());
    EXPECT_NE(heap().sharing_violations()[0].locker, heap().sharing_violations()[0].owner);
}

TEST_F(GlobalMemoryTest, TaskEndFreesAndReportsTheBlocksItStillOwns) {
    // Allocated outside any task, so its owner is 0 and the end of the task must not touch it.
    HGLOBAL system_block = GlobalAlloc(GMEM_MOVEABLE, 10);
    HGLOBAL kept;
    HGLOBAL locked;
    TaskId task = scheduler().start({"leaky", [&] {
                                         // Freed at once, so it must be missing from the leak
                                         // report.
                                         GlobalFree(GlobalAlloc(GMEM_FIXED, 100));
                                         kept = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 1536);
                                         locked = GlobalAlloc(GHND, 20);
                                         // Left locked on purpose: the end of a task frees its
                                         // blocks whatever their lock count, unlike GlobalFree.
                                         GlobalLock(locked);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);

    // The handle values are known only after the run, so the expected lines are built here. The
    // flags 0x0042 are those of GHND, GMEM_MOVEABLE with GMEM_ZEROINIT.
    char kept_text[80];
    char locked_text[80];
    std::snprintf(kept_text, sizeof kept_text,
                  "global block: handle 0x%04X, 1536 bytes, flags 0x2002, lock count 0",
                  kept.value());
    std::snprintf(locked_text, sizeof locked_text,
                  "global block: handle 0x%04X, 20 bytes, flags 0x0042, lock count 1",
                  locked.value());
    // The leaks are listed in the order of allocation.
    EXPECT_EQ(leak_lines(task), (std::vector<std::string>{kept_text, locked_text}));
    EXPECT_EQ(GlobalLock(kept), nullptr);
    EXPECT_EQ(GlobalLock(locked), nullptr);
    ASSERT_EQ(heap().live_block_count(), 1u);
    EXPECT_EQ(heap().blocks()[0].handle, system_block.value());
    EXPECT_EQ(heap().blocks()[0].owner, 0);
}

}  // namespace
}  // namespace platform
