// Copies text into a caller's buffer of `size` bytes with its terminating zero, or fails (leaving
// an empty string when there is room for one) instead of overrunning it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline bool copy_bounded(std::string_view text, char* buffer, size_t size) {
    if (!buffer) {
        return false;
    }
    if (text.size() >= size) {
        if (size > 0) {
            buffer[0] = '\0';
        }
        return false;
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return true;
}

}  // namespace platform
