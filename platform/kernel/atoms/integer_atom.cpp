/*
 * Recognises integer atoms in text or in a pointer value. An empty result means a string name,
 * while a contained 0 means a number out of range, and callers must keep the two apart.
 */
#include "kernel/atoms/integer_atom.h"

#include <algorithm>

namespace platform {

std::optional<ATOM> integer_atom_in(std::string_view name) {
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    std::string_view digits = name.substr(1);
    if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char digit : digits) {
        // The cap keeps long digit runs from overflowing: from 0x10000 the next step gives at
        // least 655360 and is capped again.
        value = std::min<uint32_t>(value * 10 + static_cast<uint32_t>(digit - '0'), 0x10000);
    }
    return value != 0 && value < first_string_atom ? static_cast<ATOM>(value) : ATOM{0};
}

std::optional<ATOM> integer_atom_pointer(const char* name) {
    auto value = reinterpret_cast<uintptr_t>(name);
    if (value > 0xFFFF) {
        return std::nullopt;
    }
    auto atom = static_cast<ATOM>(value);
    return is_integer_atom(atom) ? atom : ATOM{0};
}

}  // namespace platform
