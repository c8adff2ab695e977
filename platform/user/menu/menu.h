// One menu: its items in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/types.h"

namespace platform {

struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    std::string text;

    bool choosable() const;
};

struct Menu {
    HMENU handle;
    TaskId owner = 0;
    std::vector<MenuItem> items;

    // The item that MF_BYCOMMAND / MF_BYPOSITION names; nullopt when there is none.
    std::optional<size_t> index_of(UINT item, UINT flags) const;
};

}  // namespace platform
