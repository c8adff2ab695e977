// A library's local heap is its own: LOCALLIB.DLL keeps a block from its initialisation to its
// exit routine.
#include <vector>

#include "kernel/memory/local_heap.h"
#include "testing/session_fixture.h"
#include "win16/memory.h"
#include "win16/module.h"

namespace platform {
namespace {

class LibraryHeapTest : public testing::SessionTest {
  protected:
    LibraryHeapTest() { config().package_dir = VELORA_TEST_MODULE_DIR; }
    void SetUp() override { session(); }
    LocalHeap& heap() { return session().service<LocalHeap>(); }

    static int call(HINSTANCE library, const char* name) {
        return reinterpret_cast<int (*)()>(GetProcAddress(library, name))();
    }
};

// Loaded by a task that then ends, the library's block is no leak of that task: it stays, any
// task reaches it through the library, and the exit routine frees it.
TEST_F(LibraryHeapTest, ABlockFromTheInitialisationOutlivesTheLoadingTask) {
    HINSTANCE library;
    TaskId loader = scheduler().start({"LOADER.EXE", [&library] {
                                           library = LoadLibrary("LOCALLIB.DLL");
                                           return 0;
                                       }});
    run_expecting(RunOutcome::AllExited);
    ASSERT_GE(library.value(), 32);
    EXPECT_TRUE(scheduler().end_of(loader)->leaks.empty());
    std::vector<BlockInfo> blocks = heap().blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].library, library.value());
    EXPECT_EQ(blocks[0].size, 32u);

    int read_in_task = 0;
    scheduler().start({"READER.EXE", [&read_in_task, library] {
                           read_in_task = call(library, "READ");
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(read_in_task, 'k');
    EXPECT_EQ(call(library, "READ"), 'k');

    FreeLibrary(library);
    EXPECT_EQ(heap().live_block_count(), 0u);
    EXPECT_TRUE(heap().library_leaks().empty());
}

// A task's own blocks stay out of a library's reach and the library's out of the task's
// leak report, while the task's are in it.
TEST_F(LibraryHeapTest, ATasksBlocksStayTheTasks) {
    TaskId task = scheduler().start({"TASK.EXE", [] {
                                         HINSTANCE library = LoadLibrary("LOCALLIB.DLL");
                                         LocalAlloc(LMEM_MOVEABLE, 8);
                                         FreeLibrary(library);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    ASSERT_EQ(scheduler().end_of(task)->leaks.size(), 1u);
    EXPECT_EQ(heap().live_block_count(), 0u);
}

// The initialisation's allocation refused: the load fails and nothing stays behind.
TEST_F(LibraryHeapTest, AFailedAllocationInTheInitialisationFailsTheLoad) {
    heap().allocation_faults().fail_size(32);
    HINSTANCE library = LoadLibrary("LOCALLIB.DLL");
    EXPECT_LT(library.value(), 32);
    EXPECT_EQ(GetModuleHandle("LOCALLIB"), HMODULE());
    EXPECT_EQ(heap().live_block_count(), 0u);
}

// What the exit routine leaves in the library's heap is freed with the library and listed as
// its leak.
TEST_F(LibraryHeapTest, ABlockTheExitRoutineLeavesIsFreedAndReported) {
    HINSTANCE library = LoadLibrary("LOCALLIB.DLL");
    ASSERT_GE(library.value(), 32);
    call(library, "FORGET");
    FreeLibrary(library);
    EXPECT_EQ(heap().live_block_count(), 0u);
    ASSERT_EQ(heap().library_leaks().size(), 1u);
    EXPECT_EQ(heap().library_leaks()[0].kind, "local block");
}

}  // namespace
}  // namespace platform
