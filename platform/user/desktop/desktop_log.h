// What the desktop itself did in answer to programs, in words, for tests and the launcher's
// trace: the task list opening, the icon drawn for a minimised window.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class Session;

// A handle or icon as the log shows it: four hex digits.
inline std::string log_hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

class DesktopLog {
  public:
    explicit DesktopLog(Session&) {}

    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
};

}  // namespace platform
