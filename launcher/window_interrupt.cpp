#include "launcher/window_interrupt.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace launcher {

namespace {

std::atomic<int> arrived_signal = 0;
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction saved_interrupt {};
struct sigaction saved_terminate {};

void note_signal(int number) {
    arrived_signal = number;
}

}  // namespace

WindowInterrupt::WindowInterrupt() {
    arrived_signal = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &saved_interrupt);
    sigaction(SIGTERM, &action, &saved_terminate);
}

WindowInterrupt::~WindowInterrupt() {
    sigaction(SIGINT, &saved_interrupt, nullptr);
    sigaction(SIGTERM, &saved_terminate, nullptr);
}

bool WindowInterrupt::arrived() const {
    return arrived_signal != 0;
}

// The session's tasks and the window's thread are left as they are: ending the process closes
// the window, and nothing of the run is kept.
void WindowInterrupt::exit() const {
    std::fflush(nullptr);
    std::_Exit(128 + arrived_signal);
}

}  // namespace launcher
