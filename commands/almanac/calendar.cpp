#include "calendar.h"

namespace {

const int16_t month_lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const int16_t FEBRUARY = 2;
const int16_t SEPTEMBER = 9;
const int16_t REFORM_SKIPPED_DAYS = 11;
// Cells from this position on in the shortened September carry the skipped days.
const int16_t REFORM_FIRST_SHIFTED_POSITION = 3;

// Years outside 1-9999 reach here from the three-month view, so the sum is taken in 32 bits and
// the remainder kept in 0-6 for negative sums too; a negative weekday would shift days out of
// the grid.
int16_t weekday_of(int32_t day_count) {
    int32_t weekday = day_count % 7;
    return static_cast<int16_t>(weekday < 0 ? weekday + 7 : weekday);
}

int16_t first_weekday_of(int32_t year) {
    int32_t d = year + (year + 3) / 4 + 4;
    if (year > 1800) {
        d = d - (year - 1701) / 100 + (year - 1601) / 400;
    }
    if (year > 1752) {
        d = d + 3;
    }
    return weekday_of(d);
}

}  // namespace

int16_t first_weekday_of_year(int16_t year) {
    return first_weekday_of(year);
}

MonthLayout lay_out_month(int16_t year, int16_t month) {
    MonthLayout layout = {0, 0, 0};
    if (month < 1 || month > 12) {
        return layout;
    }
    int16_t first = first_weekday_of(year);
    int16_t february = 29;
    int16_t september = 30;
    // How far the next year's first weekday moves on: 1 day after a common year, 2 after a leap
    // year, and anything else only across the eleven days dropped in 1752.
    int16_t shift = weekday_of(first_weekday_of(int32_t{year} + 1) + 7 - first);
    if (shift == 1) {
        february = 28;
    } else if (shift != 2) {
        september = 19;
    }

    int32_t days_before = first;
    for (int16_t m = 1; m <= month; ++m) {
        int16_t length = month_lengths[m];
        if (m == FEBRUARY) {
            length = february;
        } else if (m == SEPTEMBER) {
            length = september;
        }
        if (m == month) {
            layout.length = length;
        } else {
            days_before += length;
        }
    }
    layout.first_weekday = weekday_of(days_before);
    if (month == SEPTEMBER && september == 19) {
        layout.skipped_days = REFORM_SKIPPED_DAYS;
    }
    return layout;
}

int16_t cell_day(const MonthLayout* month, int16_t row, int16_t weekday) {
    int16_t position = static_cast<int16_t>(7 * row + weekday - month->first_weekday + 1);
    if (position < 1 || position > month->length) {
        return 0;
    }
    if (position >= REFORM_FIRST_SHIFTED_POSITION) {
        position = static_cast<int16_t>(position + month->skipped_days);
    }
    return position;
}

void fill_month_grid(char* grid, int16_t year, int16_t month) {
    MonthLayout layout = lay_out_month(year, month);
    char* cell = grid;
    for (int16_t row = 0; row < GRID_ROWS; ++row) {
        for (int16_t weekday = 0; weekday < GRID_WEEKDAYS; ++weekday) {
            int16_t day = cell_day(&layout, row, weekday);
            cell[0] = ' ';
            cell[1] = day >= 10 ? static_cast<char>('0' + day / 10) : ' ';
            cell[2] = day >= 1 ? static_cast<char>('0' + day % 10) : ' ';
            cell += GRID_CELL_CHARS;
        }
    }
}
