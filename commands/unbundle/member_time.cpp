#include "member_time.h"

#include <cstdio>
#include <cstring>

static const int32_t SECONDS_PER_DAY = 86400;
static const char* const month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct CalendarTime {
    int year;
    int month;  // 0-11
    int day;    // from 1
    int hour;
    int minute;
};

// 1972 is the first leap year; every fourth year after it is one too.
static int is_leap_year_index(int index) {
    return (index + 2) % 4 == 0;
}

// Whole years, months and days are taken off while the rest holds them; a negative time stays
// at the first moment of 1970.
static CalendarTime calendar_time_of(int32_t seconds) {
    int month_lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int index = 0;
    while (seconds >= (is_leap_year_index(index) ? 366 : 365) * SECONDS_PER_DAY) {
        seconds -= (is_leap_year_index(index) ? 366 : 365) * SECONDS_PER_DAY;
        ++index;
    }
    month_lengths[1] = is_leap_year_index(index) ? 29 : 28;
    CalendarTime result = {1970 + index, 0, 1, 0, 0};
    while (result.month < 11 && seconds >= month_lengths[result.month] * SECONDS_PER_DAY) {
        seconds -= month_lengths[result.month] * SECONDS_PER_DAY;
        ++result.month;
    }
    if (seconds > 0) {
        result.day += seconds / SECONDS_PER_DAY;
        seconds %= SECONDS_PER_DAY;
        result.hour = seconds / 3600;
        result.minute = seconds % 3600 / 60;
    }
    return result;
}

void format_member_time(int32_t seconds, MemberDate* shown) {
    CalendarTime at = calendar_time_of(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%2d.%s.%02d %2d:%02d", at.day, month_names[at.month],
                  at.year % 100, at.hour, at.minute);
    std::memcpy(shown->date, text, 9);
    shown->date[9] = '\0';
    std::memcpy(shown->time, text + 10, 5);
    shown->time[5] = '\0';
}
