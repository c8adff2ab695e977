// A compiled resource: its type and name as the script gave them, and its data in the
// platform's format for that type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "compile_error.h"

namespace rc {

// A number, or a name kept in upper case so lookups can ignore case.
using ResourceId = std::variant<uint16_t, std::string>;

std::string describe(const ResourceId& id);

struct Resource {
    ResourceId type;
    ResourceId name;
    std::vector<std::byte> data;
    SourceLocation where;
};

}  // namespace rc
