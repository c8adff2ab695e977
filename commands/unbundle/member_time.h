// A member's modification time as the listing shows it, taken as it stands in the archive
// without any time-zone adjustment.
#pragma once

#include <cstdint>

struct MemberDate {
    char date[10];  // " 1.Jan.73"
    char time[6];   // " 0:00"
};

void format_member_time(int32_t seconds, MemberDate* shown);
