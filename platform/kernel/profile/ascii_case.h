// Profile names compare without regard to case, as the platform does it: only the ASCII letters
// fold, so names in other characters must match exactly.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

constexpr char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

constexpr bool ascii_iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_upper(x) == ascii_upper(y);
           });
}

inline std::string ascii_uppercased(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), ascii_upper);
    return result;
}

}  // namespace platform
