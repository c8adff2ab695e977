/*
 * Arms failure rules on the session's GlobalHeap, then makes ordinary Global calls to see which of
 * them are refused. The heap keeps separate rules for allocations and for locks, and the resize
 * test shows that GlobalReAlloc counts as an allocation. Counting starts when a rule is armed, so
 * the order of arming and calling decides every result. One test also runs scheduler tasks, to
 * show that a rule can be tied to the task that asks for memory.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kernel/memory/global_heap.h"
#include "testing/session_fixture.h"
#include "win16/memory.h"

namespace platform {
namespace {

class MemoryFaultsTest : public testing::SessionTest {
  protected:
    // Asks for the session before the test body runs, because some bodies call GlobalAlloc before
    // they touch heap().
    void SetUp() override { session(); }
    GlobalHeap& heap() { return session().service<GlobalHeap>(); }
};

TEST_F(MemoryFaultsTest, FailsOnlyTheNthAllocationFromNow) {
    // Made before the rule is armed, so it must not count. If it did, the refusal would fall on
    // the second pass of the loop and not on the third.
    GlobalAlloc(GMEM_MOVEABLE, 8);
    heap().allocation_faults().fail_nth(3);
    std::vector<bool> succeeded;
    for (int i = 0; i < 5; ++i) {
        succeeded.push_back(static_cast<bool>(GlobalAlloc(GMEM_MOVEABLE, 8)));
    }
    EXPECT_EQ(succeeded, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(heap().allocation_faults().refused_count(), 1u);
}

struct AllocationRuleCase {
    std::string name;
    // A callback lets a case take more than one step, as ClearedRulesSucceed does.
    std::function<void(AllocationFaults&)> rule;
    UINT flags;
    DWORD size;
    bool succeeds;
};

void PrintTo(const AllocationRuleCase& c, std::ostream* out) {
    *out << c.name;
}

class AllocationRuleTest : public MemoryFaultsTest,
                           public ::testing::WithParamInterface<AllocationRuleCase> {};

TEST_P(AllocationRuleTest, RefusesTheMatchingAllocations) {
    GetParam().rule(heap().allocation_faults());
    EXPECT_EQ(static_cast<bool>(GlobalAlloc(GetParam().flags, GetParam().size)),
              GetParam().succeeds);
}

// The limit of fail_above is itself allowed: with 1000, a request for 1001 bytes fails and one for
// 1000 succeeds. fail_with_flags needs all the given bits: 0x2002 is GMEM_DDESHARE with
// GMEM_MOVEABLE, so GMEM_MOVEABLE alone passes, while an extra GMEM_ZEROINIT makes no difference.
// Task 0 stands for the test's own code, which runs outside any task.
INSTANTIATE_TEST_SUITE_P(
    Rules, AllocationRuleTest,
    ::testing::Values(
        AllocationRuleCase{"AboveSizeFails", [](auto& f) { f.fail_above(1000); }, GMEM_MOVEABLE,
                           1001, false},
        AllocationRuleCase{"AtSizeSucceeds", [](auto& f) { f.fail_above(1000); }, GMEM_MOVEABLE,
                           1000, true},
        AllocationRuleCase{"GivenSizeFails", [](auto& f) { f.fail_size(1536); }, GMEM_MOVEABLE,
                           1536, false},
        AllocationRuleCase{"FlagsIncludedFail", [](auto& f) { f.fail_with_flags(0x2002); },
                           GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 16, false},
        AllocationRuleCase{"PartOfTheFlagsSucceeds", [](auto& f) { f.fail_with_flags(0x2002); },
                           GMEM_MOVEABLE, 16, true},
        AllocationRuleCase{"TheDriversTaskFails", [](auto& f) { f.fail_for_task(0); },
                           GMEM_MOVEABLE, 16, false},
        AllocationRuleCase{"AnotherTaskSucceeds", [](auto& f) { f.fail_for_task(0x1234); },
                           GMEM_MOVEABLE, 16, true},
        AllocationRuleCase{"ClearedRulesSucceed",
                           [](auto& f) {
                               // Left in force, this would refuse the 16-byte request, so the
                               // success shows that clear() dropped it.
                               f.fail_above(1);
                               f.clear();
                           },
                           GMEM_MOVEABLE, 16, true}),
    [](const auto& test) { return test.param.name; });

TEST_F(MemoryFaultsTest, TaskRuleRefusesOnlyThatTask) {
    bool first_got_memory = false;
    bool second_got_memory = false;
    TaskId first = scheduler().start({"first", [&] {
                                          first_got_memory = GlobalAlloc(GMEM_MOVEABLE, 8) != 0;
                                          return 0;
                                      }});
    scheduler().start({"second", [&] {
                           second_got_memory = GlobalAlloc(GMEM_MOVEABLE, 8) != 0;
                           return 0;
                       }});
    // The rule needs the id that start() returned. It still comes in time, since the task bodies
    // do not run before run_expecting.
    heap().allocation_faults().fail_for_task(first);
    run_expecting(RunOutcome::AllExited);
    // The flag also starts as false, so this check relies on AllExited above to show that the task
    // got through its allocation.
    EXPECT_FALSE(first_got_memory);
    EXPECT_TRUE(second_got_memory);
}

TEST_F(MemoryFaultsTest, ResizeIsAnAllocationAndAFailureKeepsTheBlock) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    heap().allocation_faults().fail_nth(1);
    EXPECT_FALSE(GlobalReAlloc(block, 64, GMEM_MOVEABLE));
    // A refused resize leaves the old block valid at 8 bytes. The one-shot rule is then used up,
    // so the same request succeeds below and keeps the handle.
    EXPECT_EQ(GlobalSize(block), 8u);
    EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_MOVEABLE), block);
}

TEST_F(MemoryFaultsTest, LockFailuresLeaveTheLockCountAlone) {
    HGLOBAL refused = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 8);
    heap().lock_faults().fail_handle(refused.value());

    EXPECT_EQ(GlobalLock(refused), nullptr);
    EXPECT_EQ(GlobalFlags(refused) & GMEM_LOCKCOUNT, 0u);
    EXPECT_NE(GlobalLock(other), nullptr);

    // Without this the handle rule would still refuse the next lock of that block.
    heap().lock_faults().clear();
    // The count runs across handles: the lock of the first block is number one, and the lock of
    // the other block is number two and fails.
    heap().lock_faults().fail_nth(2);
    EXPECT_NE(GlobalLock(refused), nullptr);
    EXPECT_EQ(GlobalLock(other), nullptr);
    EXPECT_NE(GlobalLock(other), nullptr);
    // Two of the three locks tried on this block succeeded, one before the rule and one after it.
    // The refused one added nothing.
    EXPECT_EQ(GlobalFlags(other) & GMEM_LOCKCOUNT, 2u);
}

}  // namespace
}  // namespace platform
