/*
 * Shows a saver in a window on the real clock. show_saver_on_screen starts the module in the
 * host's task while show_in_window keeps the window going, and the two meet in one Running: the
 * task fills it in, the window polls done to know when to finish. Afterwards failures go to
 * stderr, and report_end prints how the run ended.
 */
#include "launcher/saver_on_screen.h"

#include <cstdio>

#include "launcher/host_session.h"
#include "launcher/saver_start.h"
#include "launcher/session_setup.h"
#include "launcher/window_run.h"
#include "standins/velora/saver/saver_pace.h"

namespace launcher {

namespace {

// What the host's task did with the run.
struct Running {
    std::optional<velora_host::SaverRunResult> result;
    std::string failure;
    bool done = false;
};

// Reads result as soon as done is set, so the caller must have dealt with a failure first: done is
// also set when the module could not be started.
void report_end(const SaverOptions& saver, const Running& running) {
    if (!running.done) {
        std::printf("%s: the window was closed\n", saver.module.c_str());
    } else if (saver.screenshot.file) {
        std::printf("%s: wrote %s after %u ms, %u continue calls\n", saver.module.c_str(),
                    saver.screenshot.file->c_str(), saver.screenshot.delay_ms(),
                    running.result->calls);
    } else {
        std::printf("%s: ended by the user after %u continue calls\n", saver.module.c_str(),
                    running.result->calls);
    }
}

}  // namespace

int show_saver_on_screen(const Options& options, const SaverOptions& saver) {
    if (!display_available(options, "velora saver " + saver.module)) {
        return 1;
    }
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    set_up_saver_screen(saver);
    platform::Session& current = platform::Session::current();
    Running running;
    session.shell().in_host_task([&] {
        // No seed is passed, so the tick count is left alone.
        running.result = start_saver_run(
            saver, std::nullopt,
            {.hold_last_picture = true,
             .calls_per_second = saver.rate.value_or(velora_host::configured_calls_per_second())},
            running.failure);
        running.done = true;
    });
    bool shown = show_in_window(
        current, {.scale = 1,
                  .mode = saver.fullscreen ? platform::display::WindowMode::FullScreen
                                           : platform::display::WindowMode::Windowed,
                  .screenshot = saver.screenshot,
                  .finished = [&running] { return running.done; },
                  // A quit ends the run and then the host's task.
                  .end = [&session] { end_host_task(session); }});
    // Tested before shown, so the module's own message is printed even if the window failed too.
    if (!running.failure.empty()) {
        std::fprintf(stderr, "velora: %s\n", running.failure.c_str());
        return 1;
    }
    if (!shown) {
        return 1;
    }
    report_end(saver, running);
    return 0;
}

}  // namespace launcher
