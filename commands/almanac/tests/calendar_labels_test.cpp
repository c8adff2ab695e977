#include "calendar_labels.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "calendar.h"

namespace {

TEST(MonthNameTest, NamesTheTwelveMonthsAndNothingElse) {
    struct Case {
        int16_t month;
        const char* name;
    };
    for (Case c : {Case{1, "Jan"}, Case{2, "Feb"}, Case{9, "Sep"}, Case{12, "Dec"}, Case{0, "???"},
                   Case{13, "???"}, Case{-1, "???"}, Case{-32768, "???"}, Case{32767, "???"}}) {
        EXPECT_STREQ(month_name(c.month), c.name) << "month " << c.month;
    }
}

// A grid row is printed without its first blank under the header, so each weekday's label must
// end above the units digit of that weekday's cell.
TEST(WeekdayHeaderTest, LabelsEndAboveTheUnitsDigits) {
    ASSERT_EQ(std::strlen(WEEKDAY_HEADER), static_cast<size_t>(GRID_ROW_CHARS - 1));
    for (int weekday = 0; weekday < GRID_WEEKDAYS; ++weekday) {
        size_t units = static_cast<size_t>(weekday * GRID_CELL_CHARS + 1);
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(WEEKDAY_HEADER[units])))
            << "weekday " << weekday;
        EXPECT_EQ(WEEKDAY_HEADER[units + 1], weekday == 6 ? '\0' : ' ') << "weekday " << weekday;
    }
}

}  // namespace
