// The session's one clock: the tick count and the local date and time come from it.
//
// Real mode follows the host's clocks. Virtual mode (tests) starts at tick 0 on a fixed date and
// moves only when told to, or by a quantum on every tick read so that polling loops finish.
#pragma once

#include <cstdint>

namespace platform {

class Session;

struct LocalTime {
    int year = 1994;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    int weekday = 6;  // 0 = Sunday; 1 January 1994 was a Saturday
};

class SessionClock {
  public:
    explicit SessionClock(Session& session);

    bool is_virtual() const { return virtual_; }
    uint32_t ticks();  // milliseconds since the session booted, wrapping at 32 bits
    LocalTime local_time();

    // Virtual mode only (ignored in real mode).
    void set_ticks(uint32_t ticks);
    void advance(uint32_t milliseconds);
    void set_read_quantum(uint32_t milliseconds) { quantum_ = milliseconds; }
    void set_local_time(const LocalTime& now);  // the local time at the current tick

    // Virtual ticks without advancing by the quantum (for the scheduler's deadlines).
    uint64_t now_exact() const;

  private:
    uint64_t real_ticks() const;
    void pace_repeated_reads(uint64_t value);

    Session& session_;
    bool virtual_;
    uint64_t virtual_ticks_ = 0;
    uint32_t quantum_ = 0;
    int64_t epoch_ms_at_tick_zero_;  // virtual: local civil time at tick 0, ms since 1970
    uint64_t real_start_ns_;
    uint64_t last_read_ = UINT64_MAX;
    uint32_t repeated_reads_ = 0;
    uint64_t progress_at_last_read_ = 0;
};

}  // namespace platform
