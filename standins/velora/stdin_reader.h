// Reading stdin byte by byte while staying responsive to a signal: the wait goes in short slices
// so that a Ctrl+C (caught on whichever thread) ends it.
#pragma once

#include <optional>

namespace velora_host {

// The next byte of stdin; nothing at the end of input or once a signal is waiting.
std::optional<char> read_stdin_byte();

}  // namespace velora_host
