#pragma once

#include <stdint.h>

// Column heads over a month's grid rows (each row printed without its first blank).
extern const char WEEKDAY_HEADER[];

// "Jan" ... "Dec" for 1-12, "???" for any other number.
const char* month_name(int16_t month);
