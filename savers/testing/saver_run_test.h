// One drawing run of a module as the host makes it, for a module's tests: the screen's size and
// depth, the tick count the run starts from (its seed), when it stops (a continue call, or an
// amount of virtual time), the drawing journal, the last picture and what the run left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/frame.h"
#include "gdi/core/display_config.h"
#include "gdi/journal/drawing_journal.h"
#include "kernel/core/leak_report.h"
#include "kernel/core/session_clock.h"
#include "savers/testing/saver_host_test.h"
#include "standins/velora/saver/saver_run.h"

namespace velora_host::testing {

struct SaverRunRequest {
    uint32_t seed = 1;  // the tick count when the run starts
    // The continue call that answers stop; with neither this nor `virtual_ms` the run goes on
    // until the module returns.
    std::optional<uint32_t> stop_at_call = {};
    // Stops at the first call once the clock has moved this far.
    std::optional<uint32_t> virtual_ms = {};
    uint32_t ms_per_call = 0;   // the clock moves this far at every continue call
    uint32_t read_quantum = 0;  // and this far at every read of the tick count (0: not at all)
    std::optional<platform::LocalTime> local_time = {};
    // Called at every continue call, numbered from 1, before the answer: the journal holds what
    // the module drew since the previous call.
    std::function<void(uint32_t call)> at_call = {};
    // Called once while the module's last picture is still on the screen; the journal holds
    // what the module drew since the last call.
    std::function<void()> at_end = {};
    bool keep_journal = false;  // copy the whole journal into the record
};

struct SaverRunRecord {
    uint32_t calls = 0;
    SaverRunEnd end = SaverRunEnd::ModuleReturned;
    std::vector<platform::gdi::JournalEntry> journal;
    platform::display::Frame frame;     // the last picture, before the window closed
    std::vector<platform::Leak> leaks;  // what the host's task still owned after the run

    std::vector<platform::gdi::JournalEntry> calls_of(const std::string& name) const;
};

class SaverRunTest : public SaverHostTest {
  protected:
    // `dos_path` as the host finds the module: "WORMS.SAV" on the package drive.
    explicit SaverRunTest(std::string dos_path) : module_(std::move(dos_path)) {}

    // Before the first run or paint: the screen's size and depth.
    void use_screen(int32_t width, int32_t height,
                    platform::gdi::PixelFormat format = platform::gdi::PixelFormat::Color256) {
        use_screen({.format = format, .width = width, .height = height});
    }
    void use_screen(const platform::gdi::DisplayConfig& display);

    // Loads the module (it reads WIN.INI then), runs it once and unloads it.
    SaverRunRecord run_module(const SaverRunRequest& request);

    static platform::gdi::DrawingJournal& journal();

  private:
    int host(const SaverRunRequest& request, SaverRunRecord& record);

    std::string module_;
};

// The leak report, as test failures.
void expect_no_leaks(const std::vector<platform::Leak>& leaks);

}  // namespace velora_host::testing
