/*
 * Waits for one byte of stdin in slices of 100 ms and checks for a pending signal before each
 * slice.
 */
#include "standins/velora/stdin_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "standins/velora/terminal_signals.h"

namespace velora_host {

std::optional<char> read_stdin_byte() {
    for (;;) {
        if (terminal_signals::pending()) {
            return std::nullopt;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // A timeout and a failed poll, such as one interrupted by a signal, both lead back to that
        // check.
        if (::poll(&input, 1, 100) <= 0) {
            continue;
        }
        char byte = 0;
        ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got == 1 ? std::optional<char>(byte) : std::nullopt;
    }
}

}  // namespace velora_host
