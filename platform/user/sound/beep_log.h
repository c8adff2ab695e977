// The beeps programs ask for (MessageBeep): nothing is sounded, they are kept in order with the
// task that asked, for tests and traces to read.
#pragma once

#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/types.h"

namespace platform {

class Session;

struct Beep {
    UINT type = 0;    // as asked: 0 or 0xFFFF the default beep, else an MB_ICON… kind
    TaskId task = 0;  // 0: the driver thread
};

class BeepLog {
  public:
    explicit BeepLog(Session&) {}

    void add(Beep beep) { beeps_.push_back(beep); }
    const std::vector<Beep>& beeps() const { return beeps_; }

  private:
    std::vector<Beep> beeps_;
};

}  // namespace platform
