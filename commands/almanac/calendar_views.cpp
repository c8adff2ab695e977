/*
 * Prints months three abreast. Each view checks the year, prints its headings, has fill_grids
 * render three months into month_grids, and then has print_grid_rows join the matching rows of
 * those grids into row_line and send them to the host. Both buffers are static and reused for
 * every block of three, so one block must be printed before the next is filled.
 */
#include "calendar_views.h"

#include <cstring>

#include "calendar.h"
#include "calendar_labels.h"
#include "hostlink/hostlink.h"

enum {
    MONTHS_SIDE_BY_SIDE = 3,
    MONTH_GAP = 3,
    // A grid row without its first blank, then the gap to the next month.
    MONTH_COLUMN_CHARS = GRID_ROW_CHARS - 1 + MONTH_GAP,
    // 3 * (21 - 1 + 3) = 69. The last month gets a gap too, which print_grid_rows trims off again.
    ROW_LINE_CHARS = MONTHS_SIDE_BY_SIDE * MONTH_COLUMN_CHARS,
};

static const char MSG_INVALID_YEAR[] = "Invalid year\n";

static char month_grids[MONTHS_SIDE_BY_SIDE][MONTH_GRID_CHARS];
static char row_line[ROW_LINE_CHARS + 1];

// Kept in 32 bits so that a neighbour's year such as 32767 + 1 is seen to be out of range before
// fill_grids narrows it.
struct ShownMonth {
    int32_t year;
    int32_t month;
};

static int fits_16_bits(int32_t year) {
    return year >= INT16_MIN && year <= INT16_MAX;
}

// Every month number outside 1-12 is drawn alike, as "???" with an empty grid.
static int16_t drawn_month(int32_t month) {
    return static_cast<int16_t>(month >= 1 && month <= 12 ? month : 0);
}

static void fill_grids(const ShownMonth* months) {
    for (int block = 0; block < MONTHS_SIDE_BY_SIDE; ++block) {
        fill_month_grid(month_grids[block], static_cast<int16_t>(months[block].year),
                        drawn_month(months[block].month));
    }
}

static void print_weekday_headers() {
    host_printf("%s   %s   %s\n", WEEKDAY_HEADER, WEEKDAY_HEADER, WEEKDAY_HEADER);
}

static void print_grid_rows() {
    for (int row = 0; row < GRID_ROWS; ++row) {
        char* end = row_line;
        for (int block = 0; block < MONTHS_SIDE_BY_SIDE; ++block) {
            std::memcpy(end, month_grids[block] + row * GRID_ROW_CHARS + 1, GRID_ROW_CHARS - 1);
            std::memset(end + GRID_ROW_CHARS - 1, ' ', MONTH_GAP);
            end += MONTH_COLUMN_CHARS;
        }
        // The test against row_line stops the trimming when the row is blank in all three months;
        // it then goes out as an empty line.
        while (end > row_line && end[-1] == ' ') {
            --end;
        }
        *end = '\0';
        host_puts(row_line);
    }
}

void print_three_months(int32_t year, int32_t month) {
    ShownMonth months[MONTHS_SIDE_BY_SIDE] = {
        {year, month - 1},
        {year, month},
        {year, month + 1},
    };
    if (month == 1) {
        months[0] = {year - 1, 12};
    } else if (month == 12) {
        months[2] = {year + 1, 1};
    }
    // All three years are checked before the first heading, so a refused year leaves no partial
    // calendar behind.
    for (const ShownMonth& shown : months) {
        if (!fits_16_bits(shown.year)) {
            host_printf("%s", MSG_INVALID_YEAR);
            return;
        }
    }
    // Each later heading is 18 + 5 = 23 characters wide, the same step as MONTH_COLUMN_CHARS,
    // which keeps it over its grid.
    host_printf("%9s%5d%18s%5d%18s%5d\n", month_name(drawn_month(months[0].month)),
                static_cast<int>(months[0].year), month_name(drawn_month(months[1].month)),
                static_cast<int>(months[1].year), month_name(drawn_month(months[2].month)),
                static_cast<int>(months[2].year));
    print_weekday_headers();
    fill_grids(months);
    print_grid_rows();
}

void print_year(int32_t year) {
    if (year < 1 || year > 9999) {
        host_printf("%s", MSG_INVALID_YEAR);
        return;
    }
    host_printf("%35d\n\n", static_cast<int>(year));
    for (int32_t first = 1; first <= 12; first += MONTHS_SIDE_BY_SIDE) {
        ShownMonth months[MONTHS_SIDE_BY_SIDE] = {
            {year, first}, {year, first + 1}, {year, first + 2}};
        host_printf("%12s%23s%23s\n", month_name(drawn_month(first)),
                    month_name(drawn_month(first + 1)), month_name(drawn_month(first + 2)));
        print_weekday_headers();
        fill_grids(months);
        print_grid_rows();
    }
}
