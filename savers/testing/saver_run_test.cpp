/*
 * Plays the host for one drawing run of a module and records what came of it. run_module starts
 * host() as a scheduler task and waits for it to exit; host() loads the module, sets the clock and
 * passes run_saver two callbacks. These run inside the module's run: one decides at each continue
 * call whether to go on, the other takes the last picture before the window closes. Both empty the
 * shared drawing journal as they go.
 */
#include "savers/testing/saver_run_test.h"

#include <gtest/gtest.h>

#include "display/headless_display.h"

namespace velora_host::testing {

std::vector<platform::gdi::JournalEntry> SaverRunRecord::calls_of(const std::string& name) const {
    std::vector<platform::gdi::JournalEntry> found;
    for (const platform::gdi::JournalEntry& entry : journal) {
        // Finds nothing unless the run was requested with keep_journal, as the record's journal
        // stays empty otherwise.
        if (entry.call == name) {
            found.push_back(entry);
        }
    }
    return found;
}

void SaverRunTest::use_screen(const platform::gdi::DisplayConfig& display) {
    ASSERT_TRUE(session().service<platform::gdi::DisplaySetup>().configure(display));
}

platform::gdi::DrawingJournal& SaverRunTest::journal() {
    return platform::Session::current().service<platform::gdi::DrawingJournal>();
}

SaverRunRecord SaverRunTest::run_module(const SaverRunRequest& request) {
    SaverRunRecord record;
    platform::TaskId task = scheduler().start(
        {"VELORA.EXE", [this, &request, &record] { return host(request, record); }});
    run_expecting(platform::RunOutcome::AllExited);
    // Read only after the task has ended: by then host() has returned and its SaverLibrary is
    // destroyed, so what is listed outlived both.
    record.leaks = scheduler().end_of(task)->leaks;
    return record;
}

int SaverRunTest::host(const SaverRunRequest& request, SaverRunRecord& record) {
    std::string error;
    std::optional<SaverLibrary> library = SaverLibrary::load(module_, error);
    if (!library) {
        ADD_FAILURE() << error;
        return 1;
    }
    auto& clock = platform::Session::current().service<platform::SessionClock>();
    // The ticks are set after loading, so time spent there cannot shift the seed.
    clock.set_ticks(request.seed);
    if (request.local_time) {
        clock.set_local_time(*request.local_time);
    }
    clock.set_read_quantum(request.read_quantum);
    const uint64_t start = clock.now_exact();
    journal().clear();
    journal().start();
    auto take_journal = [&request, &record] {
        if (request.keep_journal) {
            const auto& entries = journal().entries();
            record.journal.insert(record.journal.end(), entries.begin(), entries.end());
        }
        // Cleared even when nothing is kept, so that at_call sees just the drawing since the
        // previous call.
        journal().clear();
    };
    SaverRunScript script{.keep_going =
                              [&](uint32_t call) {
                                  if (request.at_call) {
                                      request.at_call(call);
                                  }
                                  take_journal();
                                  // The clock moves before the limits are tested: with 50 ms a
                                  // call and a virtual_ms of 100, call 1 goes on at 50 and call 2
                                  // stops at 100.
                                  clock.advance(request.ms_per_call);
                                  if (request.stop_at_call && call >= *request.stop_at_call) {
                                      return false;
                                  }
                                  return !request.virtual_ms ||
                                         clock.now_exact() - start < *request.virtual_ms;
                              },
                          .before_closing =
                              [&] {
                                  // Recording stops first, so drawing done by at_end does not
                                  // enter the journal as the module's.
                                  journal().stop();
                                  record.frame = platform::Session::current()
                                                     .service<platform::display::HeadlessDisplay>()
                                                     .present();
                                  if (request.at_end) {
                                      request.at_end();
                                  }
                                  // Must follow at_end, which still reads the entries that this
                                  // clears.
                                  take_journal();
                              }};
    std::optional<SaverRunResult> ran = run_saver(*library, script, error);
    if (!ran) {
        ADD_FAILURE() << error;
        return 1;
    }
    record.calls = ran->calls;
    record.end = ran->end;
    return 0;
}

void expect_no_leaks(const std::vector<platform::Leak>& leaks) {
    for (const platform::Leak& leak : leaks) {
        ADD_FAILURE() << leak.kind << ": " << leak.description;
    }
}

}  // namespace velora_host::testing
