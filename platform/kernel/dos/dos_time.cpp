/*
 * Packs local times into DOS date and time words and unpacks them again for the host. Both reading
 * paths end in the overload that takes a `LocalTime`, while `set_host_stamp` reverses the packing
 * through `mktime`.
 */
#include "kernel/dos/dos_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace platform {

namespace {

constexpr int dos_epoch_year = 1980;

}  // namespace

DosStamp dos_stamp(const LocalTime& when) {
    // Years before 1980 become 0, since the field has no sign; month and day are kept. 14 March
    // 1995 gives (15 << 9) | (3 << 5) | 14 = 7790.
    int year = when.year < dos_epoch_year ? 0 : when.year - dos_epoch_year;
    return {static_cast<uint16_t>((year << 9) | (when.month << 5) | when.day),
            static_cast<uint16_t>((when.hour << 11) | (when.minute << 5) | (when.second / 2))};
}

DosStamp dos_stamp(time_t host_time) {
    std::tm local{};
    localtime_r(&host_time, &local);
    LocalTime when;
    when.year = local.tm_year + 1900;
    when.month = local.tm_mon + 1;
    when.day = local.tm_mday;
    when.hour = local.tm_hour;
    when.minute = local.tm_min;
    when.second = local.tm_sec;
    return dos_stamp(when);
}

std::optional<DosStamp> host_stamp(const std::filesystem::path& host_path) {
    struct stat info {};
    if (::stat(host_path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return dos_stamp(info.st_mtime);
}

bool set_host_stamp(const std::filesystem::path& host_path, DosStamp stamp) {
    std::tm local{};
    local.tm_year = (stamp.date >> 9) + dos_epoch_year - 1900;
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    local.tm_sec = (stamp.time & 0x1F) * 2;
    // A negative value makes `mktime` work out whether daylight saving applied on that date; 0
    // would shift summer times by an hour.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    if (seconds == -1) {
        return false;
    }
    // Access and modification time are both set.
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, host_path.c_str(), times, 0) == 0;
}

}  // namespace platform
