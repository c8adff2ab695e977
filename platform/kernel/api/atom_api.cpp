/*
 * Global atom calls served by the current session's AtomTable. Names that encode an integer atom
 * are answered directly, without touching the table.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "kernel/atoms/atom_table.h"
#include "kernel/atoms/integer_atom.h"
#include "kernel/core/session.h"
#include "win16/atom.h"

using platform::AtomTable;
using platform::Session;

namespace {

AtomTable& atoms() {
    return Session::current().service<AtomTable>();
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) {
    if (std::optional<ATOM> integer = platform::integer_atom_pointer(name)) {
        return *integer;
    }
    return atoms().add(name);
}

// Zero means success; a failed removal hands the atom back.
ATOM GlobalDeleteAtom(ATOM atom) {
    return atoms().remove(atom) ? ATOM{0} : atom;
}

ATOM GlobalFindAtom(LPCSTR name) {
    if (std::optional<ATOM> integer = platform::integer_atom_pointer(name)) {
        return *integer;
    }
    return atoms().find(name);
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    std::optional<std::string> name = atoms().name_of(atom);
    // One place is kept for the terminator: "Window" with size 5 copies 4 characters and returns
    // 4. An unknown atom yields an empty string and 0.
    size_t copied = name ? std::min(name->size(), static_cast<size_t>(size) - 1) : 0;
    if (name) {
        std::memcpy(buffer, name->data(), copied);
    }
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}
