#include "kernel/core/session.h"

#include <cstdio>
#include <cstdlib>

#include "kernel/core/scheduler.h"

namespace platform {

namespace {
Session* g_current = nullptr;
}

Session::Session(SessionConfig config) : config_(std::move(config)) {
    if (g_current) {
        std::fprintf(stderr, "platform: a second session was booted while one is running\n");
        std::abort();
    }
    g_current = this;
    scheduler_ = std::make_unique<Scheduler>(*this);
}

// Tasks go first (their ends still reach the services), then the services, newest first.
Session::~Session() {
    scheduler_->stop_all();
    while (!end_steps_.empty()) {
        std::function<void()> step = std::move(end_steps_.back());
        end_steps_.pop_back();
        step();
    }
    ending_ = true;
    while (!services_.empty()) {
        services_.pop_back();
    }
    scheduler_.reset();
    g_current = nullptr;
}

Session& Session::current() {
    if (!g_current) {
        std::fprintf(stderr, "platform: no session is booted\n");
        std::abort();
    }
    return *g_current;
}

Session* Session::current_or_null() {
    return g_current;
}

void Session::fatal_service_after_end() {
    std::fprintf(stderr, "platform: a service was asked for while the session was ending\n");
    std::abort();
}

}  // namespace platform
