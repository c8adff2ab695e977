/*
 * Parses with std::from_chars and demands that all the text is consumed: "12" gives 12, "12x" and
 * "4294967296" nothing.
 */
#include "launcher/option_values.h"

#include <charconv>

namespace launcher {

std::optional<uint32_t> whole_number(std::string_view text, int base) {
    uint32_t value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace launcher
