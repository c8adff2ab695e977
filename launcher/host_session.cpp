#include "launcher/host_session.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace launcher {

HostSession::HostSession(const platform::SessionConfig& config)
    : session_(config), shell_(session_.scheduler(), console_) {}

bool HostSession::run_until(const std::function<bool()>& done) {
    platform::Scheduler& scheduler = session_.scheduler();
    bool stuck = false;
    scheduler.run_interactive(
        [&] {
            stuck = !done() && scheduler.quiescent();
            return done() || stuck;
        },
        [](uint32_t timeout_ms) {
            if (timeout_ms > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
            }
        });
    if (stuck) {
        std::fprintf(stderr, "velora: the session waits for something that can never happen\n%s",
                     platform::RunResult{platform::RunOutcome::Idle, scheduler.snapshot()}
                         .describe()
                         .c_str());
    }
    return !stuck;
}

}  // namespace launcher
