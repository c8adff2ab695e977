// Numbers as the launcher's options take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace launcher {

// Digits of the base only, within 32 bits; nothing for anything else (signs, blanks, text after
// the digits, an empty text).
std::optional<uint32_t> whole_number(std::string_view text, int base = 10);

}  // namespace launcher
