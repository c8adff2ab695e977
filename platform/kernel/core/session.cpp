/*
 * Boots and tears down the one session allowed at a time, taking its parts down in a fixed order.
 */
#include "kernel/core/session.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "kernel/core/scheduler.h"

namespace platform {

Session::Session(SessionConfig config) : config_(std::move(config)) {
    if (current_) {
        std::fprintf(stderr, "platform: a second session was booted while one is running\n");
        std::abort();
    }
    current_ = this;
    // The scheduler's constructor reads the config and asks for the clock service, so this comes
    // last.
    scheduler_ = std::make_unique<Scheduler>(*this);
}

// Tasks go first (their ends still reach the services), then the services, newest first.
Session::~Session() {
    scheduler_->stop_all();
    while (!end_steps_.empty()) {
        std::function<void()> step = std::move(end_steps_.back());
        // Removed before it runs, so a step may add another, which then runs next.
        end_steps_.pop_back();
        step();
    }
    ending_ = true;
    // Popped singly because clearing a vector promises no newest-first order.
    while (!services_.empty()) {
        services_.pop_back();
    }
    by_slot_.clear();
    scheduler_.reset();
    current_ = nullptr;
}

size_t Session::next_service_slot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Session::fatal_no_session() {
    std::fprintf(stderr, "platform: no session is booted\n");
    std::abort();
}

void Session::fatal_service_after_end() {
    std::fprintf(stderr, "platform: a service was asked for while the session was ending\n");
    std::abort();
}

}  // namespace platform
