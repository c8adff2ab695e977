// Class names and window titles compare without regard to case, as the system's names always have.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

inline bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace platform
