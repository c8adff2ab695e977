#pragma once

#include <stdint.h>

// Dates before 14 September 1752 are Julian, later ones Gregorian; September 1752 lost eleven
// days. Weekdays count from 0 = Sunday.

// How one month sits in the calendar. In September 1752 the days after the 2nd are numbered
// `skipped_days` higher, so its 19 days read 1, 2, 14 ... 30.
struct MonthLayout {
    int16_t length;  // 0 for a month number outside 1-12
    int16_t first_weekday;
    int16_t skipped_days;
};

// A month's grid: 6 rows of 7 cells, each cell a blank and a day number right-aligned in two
// characters, or three blanks. Not NUL-terminated.
enum {
    GRID_ROWS = 6,
    GRID_WEEKDAYS = 7,
    GRID_CELL_CHARS = 3,
    GRID_ROW_CHARS = GRID_WEEKDAYS * GRID_CELL_CHARS,
    MONTH_GRID_CHARS = GRID_ROWS * GRID_ROW_CHARS,
};

int16_t first_weekday_of_year(int16_t year);

MonthLayout lay_out_month(int16_t year, int16_t month);

// The day number shown in a grid cell, or 0 when the cell is blank.
int16_t cell_day(const MonthLayout* month, int16_t row, int16_t weekday);

// Writes MONTH_GRID_CHARS characters into `grid`.
void fill_month_grid(char* grid, int16_t year, int16_t month);
