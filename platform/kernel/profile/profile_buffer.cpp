/*
 * Fills caller-sized buffers with profile text or name lists, cutting what does not fit and
 * keeping room for the closing NULs.
 */
#include "kernel/profile/profile_buffer.h"

#include <algorithm>

namespace platform {

int copy_text(std::string_view text, std::span<char> buffer) {
    if (buffer.empty()) {
        return 0;
    }
    size_t count = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int copy_name_list(const std::vector<std::string>& names, std::span<char> buffer) {
    if (buffer.empty()) {
        return 0;
    }
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    // Strictly less, since the final NUL needs a place: "A\0B\0" has 4 characters and needs 5.
    if (list.size() < buffer.size()) {
        std::copy(list.begin(), list.end(), buffer.begin());
        buffer[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    if (buffer.size() == 1) {
        buffer[0] = '\0';
        return 0;
    }
    // With 4 places for that list, "A\0" is kept, two NULs follow and the result is 2.
    size_t kept = buffer.size() - 2;
    std::copy_n(list.begin(), kept, buffer.begin());
    buffer[kept] = '\0';
    buffer[kept + 1] = '\0';
    return static_cast<int>(kept);
}

}  // namespace platform
