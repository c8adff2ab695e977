/*
 * Makes DOS calls, the run-time heap or the host break off a run, and checks that the output stops
 * at the right place and that nothing stays allocated or open. Faults are planted in the session
 * before run starts the command. The same fixture then counts the host polls of a walk, ends the
 * walk at chosen polls, and checks the form in which names are printed.
 */
#include <functional>
#include <string>
#include <vector>

#include "kernel/dos/dos_machine.h"
#include "kernel/memory/runtime_heap.h"
#include "samefile_fixture.h"

namespace samefile_testing {
namespace {

struct FailureCase {
    const char* title;
    std::function<void(platform::Session&)> inject;
    const char* listing;
};

// AAA.TXT is compared first and matches, BBB.TXT is where the fault strikes, CCC.TXT would
// match after it.
class ComparisonFailureTest : public SamefileTest,
                              public ::testing::WithParamInterface<FailureCase> {
  protected:
    ComparisonFailureTest() {
        for (const char* folder : {"A", "B"}) {
            put_file(std::string(folder) + "/AAA.TXT", "first");
            put_file(std::string(folder) + "/BBB.TXT", "second");
            put_file(std::string(folder) + "/CCC.TXT", "third");
        }
    }
};

TEST_P(ComparisonFailureTest, StopsTheListingAtTheMessageAndReleasesEverything) {
    GetParam().inject(session());
    EXPECT_EQ(run("samefile /c"), 1);
    EXPECT_EQ(listing(), GetParam().listing);
    EXPECT_EQ(console.errors().size(), 1u);
    EXPECT_EQ(leftovers(), "");
}

// The fault sits on the copy in B, which is the second of the pair because B is walked after A.
// The copy in A is therefore already open when it strikes, and compare_paths has to close it on
// the way out.
void fail_dos(platform::Session& session, platform::FaultKind kind) {
    session.service<platform::DosMachine>().faults().fail(kind, "C:\\B\\BBB.TXT",
                                                          platform::DosError::ReadFault);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ComparisonFailureTest,
    ::testing::Values(FailureCase{"Open",
                                  [](platform::Session& session) {
                                      fail_dos(session, platform::FaultKind::Open);
                                  },
                                  "{7}AAA.TXT       {4}        5\n    {2}C:\\A\n    {2}C:\\B\n"
                                  "{error: Unable to open file}\n"},
                      FailureCase{"Read",
                                  [](platform::Session& session) {
                                      fail_dos(session, platform::FaultKind::Read);
                                  },
                                  "{7}AAA.TXT       {4}        5\n    {2}C:\\A\n    {2}C:\\B\n"
                                  "{error: Unable to read file}\n"},
                      FailureCase{"Buffer",
                                  [](platform::Session& session) {
                                      // 4096 is the chunk size of content_match.cpp, so the fault
                                      // hits the comparison buffers. They are allocated anew for
                                      // each pair, so already AAA.TXT fails and no group is
                                      // printed.
                                      session.service<platform::RuntimeHeap>().faults().fail_size(
                                          4096);
                                  },
                                  "{error: Out of memory}\n"}),
    [](const auto& test) { return test.param.title; });

TEST_F(SamefileTest, AFailureInsideAGroupPrintsNoMoreOfIt) {
    put_file("A/LOG.TXT", "log");
    put_file("B/LOG.TXT", "log");
    put_file("C/LOG.TXT", "log");
    session().service<platform::DosMachine>().faults().fail(
        platform::FaultKind::Open, "C:\\C\\LOG.TXT", platform::DosError::AccessDenied);
    // A and B match, so the header and A are printed. Comparing B with C then fails, same_contents
    // returns 0 and the group's loop ends. The closing print_member for B sees error_count set and
    // prints nothing, so B is missing although it matched.
    EXPECT_EQ(run("samefile /c"), 1);
    EXPECT_EQ(listing(),
              "{7}LOG.TXT       {4}        3\n    {2}C:\\A\n{error: Unable to open file}\n");
}

TEST_F(SamefileTest, RunningOutOfMemoryForRecordsStopsWithAMessageInsteadOfAShortListing) {
    for (int file = 0; file < 120; ++file) {
        put_file("F" + std::to_string(file) + ".DAT", "");
    }
    // Records come in batches of 50 at 20 bytes each, so 120 files need three batches, over 3,000
    // bytes. The budget of 2,000 runs out during the walk, and the files recorded by then are
    // freed without being listed.
    session().service<platform::RuntimeHeap>().faults().set_budget(2000);
    EXPECT_EQ(run("samefile"), 1);
    EXPECT_EQ(listing(), "{error: Out of memory}\n");
    EXPECT_EQ(leftovers(), "");
}

// Root: folder SUB and file TOP.TXT; SUB: ".", ".." and file LOW.TXT. One poll for the drive,
// one per directory, one per entry.
class PollTest : public SamefileTest {
  protected:
    PollTest() {
        put_file("TOP.TXT", "t");
        put_file("SUB/LOW.TXT", "l");
    }
};

TEST_F(PollTest, PollsOncePerDriveDirectoryAndEntry) {
    EXPECT_EQ(run("samefile c:"), 0);
    // The terms are the drive, the root, its two entries, SUB, and its three entries. The dot
    // entries count because walk_directory polls before it skips them.
    EXPECT_EQ(console.polls(), 1 + 1 + 2 + 1 + 3);
}

class TerminatedWalkTest : public PollTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminatedWalkTest, EndsAtTheHostsWordWithCodeThreeAndNothingLeftOver) {
    console.triggers = {{REQ_POLL, GetParam(), velora_host::Reaction::Terminate}};
    EXPECT_EQ(run("samefile c:"), 3);
    EXPECT_EQ(console.polls(), GetParam());
    EXPECT_EQ(console.transcript(), "{7}Searching by {6}size\n\n");
    EXPECT_EQ(leftovers(), "");
}

// Poll 1 comes before anything is recorded, poll 2 once the root is in the list, poll 5 when SUB
// is recorded too, and poll 8 is the last. The walk does not return to search in these cases, so
// the lists are released by the free_lists that command_main registers with rt_atexit.
INSTANTIATE_TEST_SUITE_P(Polls, TerminatedWalkTest, ::testing::Values(1, 2, 5, 8));

TEST_F(SamefileTest, EveryPrintedNameAndPathGoesThroughTheDisplayForm) {
    console.mark_display_names = true;
    put_file("A/same.txt", "s");
    put_file("B/same.txt", "s");
    run("samefile /n");
    EXPECT_EQ(listing(),
              "{7}<SAME.TXT>  \n    {4}        1 {2}<C:\\A>\n    {4}        1 {2}<C:\\B>\n"
              "{8}     2 file(s)         1 duplicate file(s)\n     3 dir(s)  \n");
}

// The records hold only the short names, so the two files group because their aliases are equal.
TEST_F(SamefileTest, LongHostNamesAreListedUnderTheirShortAliases) {
    put_file("Long Folder/a-long-name.text", "copy");
    put_file("other/a-long-name.text", "copy");
    run("samefile");
    EXPECT_EQ(listing(),
              "{7}A-LONG~1.TEX  {4}        4\n    {2}C:\\LONGFO~1\n    {2}C:\\OTHER\n"
              "{8}     2 file(s)         1 duplicate file(s)\n     3 dir(s)  \n");
}

}  // namespace
}  // namespace samefile_testing
