// What the desktop itself did in answer to programs, in words, for tests and the launcher's
// trace: the task list opening, the icon drawn for a minimised window.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Session;

class DesktopLog {
  public:
    explicit DesktopLog(Session&) {}

    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
};

}  // namespace platform
