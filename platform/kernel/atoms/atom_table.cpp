/*
 * Keeps counted names in two maps that must stay in step: atoms_ leads from value to name and
 * count, by_folded_name_ from the lower-case name to the value. Adding raises the count of a name
 * already held or takes an unused value, and removing drops both entries when the count reaches
 * zero. Integer atoms are answered before the maps are touched, so they are neither stored nor
 * counted.
 */
#include "kernel/atoms/atom_table.h"

#include "kernel/atoms/integer_atom.h"

namespace platform {

namespace {

constexpr uint32_t last_string_atom = 0xFFFF;

std::string folded(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

}  // namespace

// Deleted values come back only after the rest of the range has been used, so a stale atom
// rarely names a new string.
std::optional<ATOM> AtomTable::free_value() {
    // 0xFFFF - 0xC000 + 1 is 16384, so the loop tries each value once before it reports a full
    // table.
    constexpr uint32_t span = last_string_atom - first_string_atom + 1;
    for (uint32_t tried = 0; tried < span; ++tried) {
        auto value = static_cast<ATOM>(cursor_);
        cursor_ = cursor_ == last_string_atom ? first_string_atom : cursor_ + 1;
        if (!atoms_.contains(value)) {
            return value;
        }
    }
    return std::nullopt;
}

ATOM AtomTable::add(std::string_view name) {
    // An integer form ends here even when out of range: "#50000" gives 0 and does not become a
    // string name.
    if (std::optional<ATOM> integer = integer_atom_in(name)) {
        return *integer;
    }
    if (name.empty() || name.size() > max_name_length) {
        return 0;
    }
    // Only A to Z are folded, so "Edit" and "EDIT" share one atom, while other bytes must match
    // exactly.
    std::string key = folded(name);
    if (auto it = by_folded_name_.find(key); it != by_folded_name_.end()) {
        ++atoms_[it->second].references;
        return it->second;
    }
    std::optional<ATOM> value = free_value();
    if (!value) {
        return 0;
    }
    atoms_.emplace(*value, Entry{std::string(name), 1});
    by_folded_name_.emplace(std::move(key), *value);
    return *value;
}

bool AtomTable::remove(ATOM atom) {
    if (is_integer_atom(atom)) {
        return true;
    }
    auto it = atoms_.find(atom);
    if (it == atoms_.end()) {
        return false;
    }
    if (--it->second.references == 0) {
        // The index entry goes first, because its key is worked out from the name in the entry
        // erased next.
        by_folded_name_.erase(folded(it->second.name));
        atoms_.erase(it);
    }
    return true;
}

ATOM AtomTable::find(std::string_view name) const {
    if (std::optional<ATOM> integer = integer_atom_in(name)) {
        return *integer;
    }
    auto it = by_folded_name_.find(folded(name));
    return it == by_folded_name_.end() ? 0 : it->second;
}

std::optional<std::string> AtomTable::name_of(ATOM atom) const {
    if (is_integer_atom(atom)) {
        // Built by appending: g++ 12 at -O3 misreports `"#" + std::string` as overlapping copies.
        std::string name = "#";
        name += std::to_string(atom);
        return name;
    }
    auto it = atoms_.find(atom);
    if (it == atoms_.end()) {
        return std::nullopt;
    }
    return it->second.name;
}

std::vector<AtomInfo> AtomTable::live_atoms() const {
    std::vector<AtomInfo> result;
    for (const auto& [atom, entry] : atoms_) {
        result.push_back({atom, entry.name, entry.references});
    }
    return result;
}

}  // namespace platform
