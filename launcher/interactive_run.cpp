/*
 * Lets a scheduler run interactively, sleeping through its waits, until the caller's condition
 * holds or nothing is left that could run.
 */
#include "launcher/interactive_run.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace launcher {

bool run_until_done(platform::Scheduler& scheduler, const std::function<bool()>& done,
                    std::string_view what) {
    bool stuck = false;
    scheduler.run_interactive(
        [&] {
            // `done` is asked first, so a session that comes to rest with its goal reached is not
            // reported as stuck.
            stuck = !done() && scheduler.quiescent();
            return done() || stuck;
        },
        [](uint32_t timeout_ms) {
            if (timeout_ms > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
            }
        });
    if (stuck) {
        // A string_view need not end in a null, hence the explicit length.
        std::fprintf(stderr, "velora: %.*s waits for something that can never happen\n%s",
                     static_cast<int>(what.size()), what.data(),
                     platform::RunResult{platform::RunOutcome::Idle, scheduler.snapshot()}
                         .describe()
                         .c_str());
    }
    return !stuck;
}

}  // namespace launcher
