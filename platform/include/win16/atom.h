// The system-wide atom table: 16-bit numbers for strings, shared by every task (one task may add an
// atom and another delete it). String atoms are 0xC000..0xFFFF and compare case-insensitively;
// "#123" and MAKEINTATOM(123) are the integer atom 123 (1..0xBFFF), never stored.
#pragma once

#include <cstdint>

#include "win16/types.h"

inline constexpr ATOM MAXINTATOM = 0xC000;

inline LPCSTR MAKEINTATOM(WORD value) {
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(value));
}

// Adds a reference (the first add keeps its spelling); 0 for an empty or over-long (> 255) name,
// an integer out of range, or a full table.
ATOM GlobalAddAtom(LPCSTR name);
// Drops a reference and removes the atom with the last one: 0 on success, the atom on failure.
ATOM GlobalDeleteAtom(ATOM atom);
ATOM GlobalFindAtom(LPCSTR name);
// Copies the name ("#123" for an integer atom), cut to size - 1 characters and NUL-terminated;
// the number of characters copied, 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
