#pragma once

#include <stdint.h>

// The calendar's two views. Headings go out with host_printf, each grid row as one line through
// host_puts with its trailing blanks cut.

// The month between its previous and next month. Months outside 1-12 show "???" and an empty
// grid; their neighbours stay in the same year. A year that does not fit the calendar's 16-bit
// arithmetic (also as a neighbour's year) prints "Invalid year" instead.
void print_three_months(int32_t year, int32_t month);

// The whole year in four rows of three months; "Invalid year" outside 1-9999.
void print_year(int32_t year);
