/*
 * Checks the calendar arithmetic directly, without running the command. lay_out_month is compared
 * with known weekdays and lengths, and the grids are compared as text through grid_of and
 * grid_row, which keep the leading blank that the printed views drop. A final sweep walks cell_day
 * over years far outside the usual range.
 */
#include "calendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct MonthCase {
    int16_t year;
    int16_t month;
    int16_t first_weekday;
    int16_t length;
};

void PrintTo(const MonthCase& c, std::ostream* out) {
    *out << c.month << "/" << c.year;
}

class MonthLayoutTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthLayoutTest, StartsOnItsWeekdayWithItsLength) {
    const MonthCase& c = GetParam();
    MonthLayout layout = lay_out_month(c.year, c.month);
    EXPECT_EQ(layout.first_weekday, c.first_weekday);
    EXPECT_EQ(layout.length, c.length);
}

// The 1752 cases chain together: August starts on 6 and has 31 days, and 37 mod 7 = 2 starts
// September; 2 + 19 = 21 then puts 1 October on 0. 1700 is a leap year under the Julian rule,
// while 1900 is not one under the Gregorian rule and 2000 is.
INSTANTIATE_TEST_SUITE_P(ReformAndLeapYears, MonthLayoutTest,
                         ::testing::Values(MonthCase{1752, 8, 6, 31}, MonthCase{1752, 9, 2, 19},
                                           MonthCase{1752, 10, 0, 31}, MonthCase{1752, 2, 6, 29},
                                           MonthCase{1753, 2, 4, 28}, MonthCase{1700, 2, 4, 29},
                                           MonthCase{1900, 2, 4, 28}, MonthCase{2000, 2, 2, 29}),
                         [](const ::testing::TestParamInfo<MonthCase>& case_info) {
                             return "Month" + std::to_string(case_info.param.month) + "Of" +
                                    std::to_string(case_info.param.year);
                         });

std::string grid_of(int16_t year, int16_t month) {
    // Filled with '?', which no grid contains, so that a cell left unwritten shows up in the
    // comparison.
    std::string grid(MONTH_GRID_CHARS, '?');
    fill_month_grid(grid.data(), year, month);
    return grid;
}

std::string grid_row(const std::string& grid, int row) {
    return grid.substr(static_cast<size_t>(row * GRID_ROW_CHARS), GRID_ROW_CHARS);
}

TEST(MonthGridTest, SeptemberOf1752SkipsFromTheSecondToTheFourteenth) {
    std::string grid = grid_of(1752, 9);
    EXPECT_EQ(grid_row(grid, 0), "        1  2 14 15 16");
    EXPECT_EQ(grid_row(grid, 1), " 17 18 19 20 21 22 23");
    EXPECT_EQ(grid_row(grid, 2), " 24 25 26 27 28 29 30");
    for (int row = 3; row < GRID_ROWS; ++row) {
        EXPECT_EQ(grid_row(grid, row), std::string(GRID_ROW_CHARS, ' ')) << "row " << row;
    }
}

// 6 leading blanks + 31 days = 37 cells, two more than five rows hold.
TEST(MonthGridTest, SixWeekMonthUsesTheLastRow) {
    std::string grid = grid_of(1752, 8);
    EXPECT_EQ(grid_row(grid, 0), "                    1");
    EXPECT_EQ(grid_row(grid, 5), " 30 31               ");
}

TEST(MonthGridTest, MonthNumberOutsideTheYearGivesABlankGrid) {
    for (int16_t month : {-1, 0, 13, 32767}) {
        EXPECT_EQ(grid_of(1994, month), std::string(MONTH_GRID_CHARS, ' ')) << "month " << month;
    }
}

// The three-month view passes years without a range test; their grids must still hold every day
// of the month once, in order, the 1st in the first row.
TEST(MonthGridTest, YearsOutsideTheCalendarStillShowEveryDay) {
    for (int16_t year : {0, -1, -7, -400, -32768, 10000, 32767}) {
        for (int16_t month = 1; month <= 12; ++month) {
            MonthLayout layout = lay_out_month(year, month);
            // A remainder of a negative number can be negative in C++, so years below 1 are where
            // a weekday could leave 0-6.
            ASSERT_GE(layout.first_weekday, 0);
            ASSERT_LE(layout.first_weekday, 6);
            int16_t expected = 1;
            for (int16_t row = 0; row < GRID_ROWS; ++row) {
                for (int16_t weekday = 0; weekday < GRID_WEEKDAYS; ++weekday) {
                    int16_t day = cell_day(&layout, row, weekday);
                    if (day != 0) {
                        EXPECT_EQ(day, expected) << year << "-" << month;
                        // Continues from the day found rather than the day expected, so one wrong
                        // cell does not fail all later ones.
                        expected = static_cast<int16_t>(day + 1);
                    }
                }
            }
            // `expected` ends one past the last day, so 29 stands for a month of 28 days.
            EXPECT_GE(expected, 29) << year << "-" << month;
            EXPECT_EQ(cell_day(&layout, 0, layout.first_weekday), 1) << year << "-" << month;
        }
    }
}

}  // namespace
