// The strings of a module's string table, read from its RT_STRING blocks: block n holds the
// strings with ids (n - 1) * 16 to (n - 1) * 16 + 15, each as a length byte and its characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kernel/resources/resource_directory.h"

namespace platform {

class StringTable {
  public:
    explicit StringTable(const ResourceDirectory& resources) : resources_(resources) {}

    // The string with this id, or nullopt when the table has none: its block is missing, its
    // slot is empty, or the block is too short to hold it.
    std::optional<std::string_view> find(uint16_t id) const;

  private:
    const ResourceDirectory& resources_;
};

}  // namespace platform
