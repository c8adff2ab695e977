// Calls that lock or unlock a data segment. Segments never move here, so the calls have no effect;
// the log lets tests see that a program made them.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/types.h"

namespace platform {

class Session;

enum class SegmentCall : uint8_t { UnlockSegment, LockData, UnlockData };

struct SegmentCallRecord {
    TaskId task = 0;
    SegmentCall call = SegmentCall::UnlockSegment;
    UINT argument = 0;
};

class SegmentCallLog {
  public:
    explicit SegmentCallLog(Session&) {}

    void record(SegmentCall call, UINT argument);
    const std::vector<SegmentCallRecord>& calls() const { return calls_; }

  private:
    std::vector<SegmentCallRecord> calls_;
};

}  // namespace platform
