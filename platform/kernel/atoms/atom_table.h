// The system-wide atom table. Atoms are not owned by a task (DDE hands them from one task to
// another to delete), so instead of per-task leak reports the table lists what is still live.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace platform {

class Session;

struct AtomInfo {
    ATOM atom = 0;
    std::string name;  // spelled as first added
    unsigned references = 0;
};

class AtomTable {
  public:
    static constexpr size_t max_name_length = 255;

    explicit AtomTable(Session&) {}

    // 0 for an empty or over-long name, an integer atom out of range, or a full table.
    ATOM add(std::string_view name);
    // True when a reference was dropped (integer atoms always succeed).
    bool remove(ATOM atom);
    ATOM find(std::string_view name) const;
    // "#123" for an integer atom; nothing for an unknown atom.
    std::optional<std::string> name_of(ATOM atom) const;

    std::vector<AtomInfo> live_atoms() const;  // in atom order

  private:
    struct Entry {
        std::string name;
        unsigned references = 0;
    };

    std::optional<ATOM> free_value();

    std::map<ATOM, Entry> atoms_;
    std::map<std::string, ATOM> by_folded_name_;
    uint32_t cursor_ = 0xC000;
};

}  // namespace platform
