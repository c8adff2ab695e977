/*
 * Hands a caught signal over to the code that ends the running command, using atomics that the
 * handler and the rest of the program share. `on_signal` records the first signal, `take` hands it
 * out, and until `command_over` a further one goes to `end_at_once`.
 */
#include "standins/velora/terminal_signals.h"

#include <atomic>
#include <csignal>

namespace velora_host::terminal_signals {

namespace {

constexpr int CAUGHT[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_pending{0};
std::atomic<bool> g_ending{false};
std::atomic<int> g_received{0};

void end_at_once(int signal_number) {
    // Without the default handling back in place first, the raise would lead to `on_signal` again.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void on_signal(int signal_number) {
    if (g_pending.load() != 0 || g_ending.load()) {
        end_at_once(signal_number);
        return;
    }
    g_received = signal_number;
    g_pending = signal_number;
}

}  // namespace

void install() {
    g_pending = 0;
    g_ending = false;
    g_received = 0;
    for (int signal_number : CAUGHT) {
        std::signal(signal_number, on_signal);
    }
}

void restore() {
    for (int signal_number : CAUGHT) {
        std::signal(signal_number, SIG_DFL);
    }
}

bool pending() {
    return g_pending.load() != 0;
}

int take() {
    int signal_number = g_pending.exchange(0);
    if (signal_number != 0) {
        // Keeps a further signal fatal although nothing is pending any more.
        g_ending = true;
    }
    return signal_number;
}

void interrupt_typed() {
    on_signal(SIGINT);
}

void command_over() {
    g_ending = false;
}

int received() {
    return g_received.load();
}

void forget_received() {
    g_received = 0;
}

}  // namespace velora_host::terminal_signals
