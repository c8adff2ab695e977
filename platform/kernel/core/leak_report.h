// What a task still owned when it ended: the oracle for "releases everything" promises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using TaskId = uint16_t;

struct Leak {
    std::string kind;         // "global block", "window", "atom", "file" …
    std::string description;  // which one, in words a test failure can show
};

struct TaskEnd {
    TaskId task = 0;
    std::string module;
    int exit_code = 0;
    bool killed = false;  // ended by the session shutting down, not by itself
    std::vector<Leak> leaks;
};

}  // namespace platform
