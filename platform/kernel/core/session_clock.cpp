#include "kernel/core/session_clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"

namespace platform {

namespace {

using namespace std::chrono;

int64_t civil_to_epoch_ms(const LocalTime& t) {
    sys_days day = year_month_day(year(t.year), month(static_cast<unsigned>(t.month)),
                                  std::chrono::day(static_cast<unsigned>(t.day)));
    auto stamp = day + hours(t.hour) + minutes(t.minute) + seconds(t.second) +
                 milliseconds(t.hundredths * 10);
    return duration_cast<milliseconds>(stamp.time_since_epoch()).count();
}

LocalTime epoch_ms_to_civil(int64_t ms) {
    sys_time<milliseconds> stamp{milliseconds(ms)};
    sys_days day = floor<days>(stamp);
    year_month_day ymd(day);
    hh_mm_ss<milliseconds> tod(stamp - day);
    LocalTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(tod.hours().count());
    t.minute = static_cast<int>(tod.minutes().count());
    t.second = static_cast<int>(tod.seconds().count());
    t.hundredths = static_cast<int>(tod.subseconds().count() / 10);
    t.weekday = static_cast<int>(weekday(day).c_encoding());
    return t;
}

uint64_t steady_ns() {
    return static_cast<uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

SessionClock::SessionClock(Session& session)
    : session_(session),
      virtual_(session.config().clock == ClockMode::Virtual),
      epoch_ms_at_tick_zero_(civil_to_epoch_ms(LocalTime{})),
      real_start_ns_(steady_ns()) {}

uint64_t SessionClock::real_ticks() const {
    return (steady_ns() - real_start_ns_) / 1'000'000;
}

uint64_t SessionClock::now_exact() const {
    return virtual_ ? virtual_ticks_ : real_ticks();
}

uint32_t SessionClock::ticks() {
    if (virtual_) {
        uint64_t value = virtual_ticks_;
        virtual_ticks_ += quantum_;
        return static_cast<uint32_t>(value);
    }
    uint64_t value = real_ticks();
    pace_repeated_reads(value);
    return static_cast<uint32_t>(value);
}

// A program that spins on the tick count waiting for it to change would keep a host core busy;
// once the same value has been read many times over with nothing else happening, a further read
// sleeps until the count moves on (the next millisecond), so the spinning program sees each value
// change at once. Reads between which tasks made progress (a journal hook stamping each event it
// hands out) are no spinning.
void SessionClock::pace_repeated_reads(uint64_t value) {
    uint64_t progress = session_.scheduler().progress();
    if (value != last_read_ || progress != progress_at_last_read_) {
        last_read_ = value;
        progress_at_last_read_ = progress;
        repeated_reads_ = 0;
        return;
    }
    if (++repeated_reads_ > 64) {
        std::this_thread::sleep_until(
            steady_clock::time_point(nanoseconds(real_start_ns_ + (value + 1) * 1'000'000)));
    }
}

LocalTime SessionClock::local_time() {
    if (virtual_) {
        return epoch_ms_to_civil(epoch_ms_at_tick_zero_ + static_cast<int64_t>(virtual_ticks_));
    }
    auto now = system_clock::now();
    std::time_t seconds_now = system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds_now, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.hundredths =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
    t.weekday = parts.tm_wday;
    return t;
}

void SessionClock::set_ticks(uint32_t ticks) {
    if (virtual_) {
        virtual_ticks_ = ticks;
    }
}

void SessionClock::advance(uint32_t milliseconds) {
    if (virtual_) {
        virtual_ticks_ += milliseconds;
    }
}

void SessionClock::set_local_time(const LocalTime& now) {
    if (virtual_) {
        epoch_ms_at_tick_zero_ = civil_to_epoch_ms(now) - static_cast<int64_t>(virtual_ticks_);
    }
}

}  // namespace platform
