// DOS's packed date and time words (date: year since 1980, month, day; time: hours, minutes,
// two-second units) and their link to host modification times, read in the host's local zone.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

#include "kernel/core/session_clock.h"

namespace platform {

struct DosStamp {
    uint16_t date = 0;
    uint16_t time = 0;
};

DosStamp dos_stamp(const LocalTime& when);
DosStamp dos_stamp(time_t host_time);
std::optional<DosStamp> host_stamp(const std::filesystem::path& host_path);
bool set_host_stamp(const std::filesystem::path& host_path, DosStamp stamp);

}  // namespace platform
