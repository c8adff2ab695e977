/*
 * Converts a stored profile value to 16 bits by reading digits from the left, with the default
 * only for missing or empty text.
 */
#include "kernel/profile/profile_integer.h"

#include <string_view>

namespace platform {

uint16_t profile_integer(const std::optional<std::string>& value, int default_value) {
    if (!value || value->empty()) {
        return static_cast<uint16_t>(default_value);
    }
    std::string_view text = *value;
    bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text.remove_prefix(1);
    }
    uint16_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Cutting to 16 bits at each step leaves the same remainder as cutting once at the end:
        // "70000" goes 7, 70, 700, 7000, then 70000 - 65536 = 4464.
        number = static_cast<uint16_t>(number * 10 + (c - '0'));
    }
    return negative ? static_cast<uint16_t>(-number) : number;
}

}  // namespace platform
