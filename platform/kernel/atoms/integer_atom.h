// Integer atoms: the numbers 1..0xBFFF stand for themselves, written "#123" or passed as a
// pointer value below 0x10000, and are never stored in a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "win16/types.h"

namespace platform {

inline constexpr ATOM first_string_atom = 0xC000;

constexpr bool is_integer_atom(ATOM atom) {
    return atom != 0 && atom < first_string_atom;
}

// For "#" followed by decimal digits only: the atom, or 0 when the number is out of range.
// Anything else is a string name.
std::optional<ATOM> integer_atom_in(std::string_view name);

// For a MAKEINTATOM pointer: the atom, or 0 when the number is out of range.
std::optional<ATOM> integer_atom_pointer(const char* name);

}  // namespace platform
