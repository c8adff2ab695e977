/*
 * Runs typed almanac command lines through the command fixture and checks the exit code, the
 * console transcript and the recorded host requests. AlmanacTest adds a settable date and helpers
 * that pick lines out of the recording. Whole transcripts pin the layout of both views, while two
 * parameterized suites cover how arguments choose a view and which command lines print no
 * calendar. A test that depends on the current date has to set it before calling run.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "hostlink/wire.h"
#include "kernel/core/session_clock.h"
#include "standins/velora/testing/command_fixture.h"

namespace {

using Codes = std::vector<uint16_t>;

class AlmanacTest : public velora_host::testing::CommandTest {
  protected:
    // Sets the session's local date, from which the command takes whatever the arguments leave
    // out: with 10 March 1996, "almanac" centres on March 1996 and "almanac 5" on May 1996.
    void set_today(int year, int month, int day) {
        platform::LocalTime now;
        now.year = year;
        now.month = month;
        now.day = day;
        session().service<platform::SessionClock>().set_local_time(now);
    }

    // Returns the text before the first newline, or the whole transcript if it has none, because
    // find then gives npos.
    std::string first_line() const {
        const std::string& text = console.transcript();
        return text.substr(0, text.find('\n'));
    }

    // The texts of the lines sent with host_puts, without their NUL.
    std::vector<std::string> put_lines() const {
        std::vector<std::string> lines;
        for (const velora_host::RecordedRequest& request : console.requests()) {
            // Headings are sent as REQ_PRINT, so this filter leaves the grid rows alone.
            if (request.code == REQ_PUTS) {
                lines.push_back(request.payload.substr(0, request.payload.find('\0')));
            }
        }
        return lines;
    }
};

TEST_F(AlmanacTest, September1752LosesElevenDaysBetweenItsNeighbours) {
    EXPECT_EQ(run("almanac 9 1752"), 0);
    // September starts on a Tuesday, and Thursday the 14th follows Wednesday the 2nd. Its 2
    // leading blanks and 19 days fill exactly three rows, so the lower rows show a hole between
    // August and October.
    EXPECT_EQ(console.transcript(),
              "      Aug 1752               Sep 1752               Oct 1752\n"
              " S  M Tu  W Th  F  S    S  M Tu  W Th  F  S    S  M Tu  W Th  F  S\n"
              "                   1          1  2 14 15 16    1  2  3  4  5  6  7\n"
              " 2  3  4  5  6  7  8   17 18 19 20 21 22 23    8  9 10 11 12 13 14\n"
              " 9 10 11 12 13 14 15   24 25 26 27 28 29 30   15 16 17 18 19 20 21\n"
              "16 17 18 19 20 21 22                          22 23 24 25 26 27 28\n"
              "23 24 25 26 27 28 29                          29 30 31\n"
              "30 31\n");
    EXPECT_TRUE(console.errors().empty());
}

// Headings are printed, each grid row is one host_puts line, and console mode 1 frames the
// calendar; the exit handler's requests follow.
TEST_F(AlmanacTest, FramesTheCalendarInModeOneAndPutsEachGridRow) {
    run("almanac 9 1752");
    // One REQ_ARG is recorded for each of the two arguments. Of the two REQ_PRINT, one is the line
    // of month names and the other the weekday header; the six REQ_PUTS are the grid rows. The
    // first REQ_MODE0 closes the calendar.
    EXPECT_EQ(console.codes(),
              (Codes{REQ_HANDSHAKE, REQ_ARGLINE, REQ_SWITCHES,     REQ_ARG_ERROR, REQ_ARGC,
                     REQ_ARG,       REQ_ARG,     REQ_MODE1,        REQ_PRINT,     REQ_PRINT,
                     REQ_PUTS,      REQ_PUTS,    REQ_PUTS,         REQ_PUTS,      REQ_PUTS,
                     REQ_PUTS,      REQ_MODE0,   REQ_PROGRESS_END, REQ_MODE0,     REQ_EXIT}));
    std::vector<std::string> lines = put_lines();
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 6u);
    // The 26 blanks in the middle are a gap of 3, September's empty row of 20 and another gap of
    // 3. Only blanks at the end of a line are cut.
    EXPECT_EQ(lines[4], "23 24 25 26 27 28 29                          29 30 31");
    EXPECT_EQ(lines[5], "30 31");
}

TEST_F(AlmanacTest, YearViewPrintsFourRowsOfThreeMonths) {
    EXPECT_EQ(run("almanac 1994"), 0);
    // Every block sends six grid rows even if no month needs the sixth. April to June 1994 all fit
    // in five, hence the empty line before July, whereas January has 6 leading blanks + 31 days =
    // 37 cells and spills into a sixth row.
    EXPECT_EQ(console.transcript(),
              "                               1994\n"
              "\n"
              "         Jan                    Feb                    Mar\n"
              " S  M Tu  W Th  F  S    S  M Tu  W Th  F  S    S  M Tu  W Th  F  S\n"
              "                   1          1  2  3  4  5          1  2  3  4  5\n"
              " 2  3  4  5  6  7  8    6  7  8  9 10 11 12    6  7  8  9 10 11 12\n"
              " 9 10 11 12 13 14 15   13 14 15 16 17 18 19   13 14 15 16 17 18 19\n"
              "16 17 18 19 20 21 22   20 21 22 23 24 25 26   20 21 22 23 24 25 26\n"
              "23 24 25 26 27 28 29   27 28                  27 28 29 30 31\n"
              "30 31\n"
              "         Apr                    May                    Jun\n"
              " S  M Tu  W Th  F  S    S  M Tu  W Th  F  S    S  M Tu  W Th  F  S\n"
              "                1  2    1  2  3  4  5  6  7             1  2  3  4\n"
              " 3  4  5  6  7  8  9    8  9 10 11 12 13 14    5  6  7  8  9 10 11\n"
              "10 11 12 13 14 15 16   15 16 17 18 19 20 21   12 13 14 15 16 17 18\n"
              "17 18 19 20 21 22 23   22 23 24 25 26 27 28   19 20 21 22 23 24 25\n"
              "24 25 26 27 28 29 30   29 30 31               26 27 28 29 30\n"
              "\n"
              "         Jul                    Aug                    Sep\n"
              " S  M Tu  W Th  F  S    S  M Tu  W Th  F  S    S  M Tu  W Th  F  S\n"
              "                1  2       1  2  3  4  5  6                1  2  3\n"
              " 3  4  5  6  7  8  9    7  8  9 10 11 12 13    4  5  6  7  8  9 10\n"
              "10 11 12 13 14 15 16   14 15 16 17 18 19 20   11 12 13 14 15 16 17\n"
              "17 18 19 20 21 22 23   21 22 23 24 25 26 27   18 19 20 21 22 23 24\n"
              "24 25 26 27 28 29 30   28 29 30 31            25 26 27 28 29 30\n"
              "31\n"
              "         Oct                    Nov                    Dec\n"
              " S  M Tu  W Th  F  S    S  M Tu  W Th  F  S    S  M Tu  W Th  F  S\n"
              "                   1          1  2  3  4  5                1  2  3\n"
              " 2  3  4  5  6  7  8    6  7  8  9 10 11 12    4  5  6  7  8  9 10\n"
              " 9 10 11 12 13 14 15   13 14 15 16 17 18 19   11 12 13 14 15 16 17\n"
              "16 17 18 19 20 21 22   20 21 22 23 24 25 26   18 19 20 21 22 23 24\n"
              "23 24 25 26 27 28 29   27 28 29 30            25 26 27 28 29 30 31\n"
              "30 31\n");
    // Four blocks of six rows; the empty line under April to June counts as well.
    EXPECT_EQ(put_lines().size(), 24u);
    // Mode 1 is set once for the whole year, not once per block. The first 0 ends the calendar and
    // the second comes from the exit handler.
    EXPECT_EQ(console.modes(), (std::vector<int>{1, 0, 0}));
}

// The first line is enough to tell the views apart: three month names with years for the
// three-month view, a lone year for the year view.
struct ArgumentCase {
    const char* typed;
    int exit_code;
    const char* first_line;  // of the transcript
};

// GoogleTest finds this by argument-dependent lookup and shows the typed command in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.typed));
}

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class AlmanacArgumentTest : public AlmanacTest,
                            public ::testing::WithParamInterface<ArgumentCase> {};

// Today is 10 March 1996 in every case.
TEST_P(AlmanacArgumentTest, ChoosesTheViewByTheArguments) {
    const ArgumentCase& c = GetParam();
    set_today(1996, 3, 10);
    EXPECT_EQ(run(c.typed), c.exit_code);
    EXPECT_EQ(first_line(), c.first_line);
}

// A lone number up to 12 is a month, but "012" is the year 12, so the count of digits matters.
// Two-digit numbers from 13 up are years of the 1900s: 94 gives 1994. Beside a month, a year is
// taken as typed, so "5 94" shows the year 94. Month and year may come in either order.
// Out-of-range months keep their neighbours: 13 has December before it, and 0 has January after
// it.
INSTANTIATE_TEST_SUITE_P(
    Forms, AlmanacArgumentTest,
    ::testing::Values(ArgumentCase{"almanac", 0,
                                   "      Feb 1996               Mar 1996               Apr 1996"},
                      ArgumentCase{"almanac 5", 0,
                                   "      Apr 1996               May 1996               Jun 1996"},
                      ArgumentCase{"almanac 12", 0,
                                   "      Nov 1996               Dec 1996               Jan 1997"},
                      ArgumentCase{"almanac 0", 0,
                                   "      ??? 1996               ??? 1996               Jan 1996"},
                      ArgumentCase{"almanac 13", 0, "                               1913"},
                      ArgumentCase{"almanac 94", 0, "                               1994"},
                      ArgumentCase{"almanac 012", 0, "                                 12"},
                      ArgumentCase{"almanac 100", 0, "                                100"},
                      ArgumentCase{"almanac 9999", 0, "                               9999"},
                      ArgumentCase{"almanac 12 1994", 0,
                                   "      Nov 1994               Dec 1994               Jan 1995"},
                      ArgumentCase{"almanac 1994 1", 0,
                                   "      Dec 1993               Jan 1994               Feb 1994"},
                      ArgumentCase{"almanac 5 94", 0,
                                   "      Apr   94               May   94               Jun   94"},
                      ArgumentCase{"almanac 1 0", 0,
                                   "      Dec   -1               Jan    0               Feb    0"},
                      ArgumentCase{"almanac 1994 14", 0,
                                   "      ??? 1994               ??? 1994               ??? 1994"},
                      ArgumentCase{"almanac 13 1994", 0,
                                   "      Dec 1994               ??? 1994               ??? 1994"},
                      ArgumentCase{"almanac 1 10000", 0,
                                   "      Dec 9999               Jan10000               Feb10000"}),
    [](const ::testing::TestParamInfo<ArgumentCase>& case_info) {
        std::string name;
        for (const char* p = case_info.param.typed; *p; ++p) {
            // Test names may hold only letters, digits and underscores, so "almanac 5 94" becomes
            // almanac_5_94. The cast is needed because isalnum is undefined for negative char
            // values.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

using velora_host::testing::TypedCase;

// Covers command lines that end without a calendar, including those that succeed, such as a
// version request.
class AlmanacRefusalTest : public AlmanacTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(AlmanacRefusalTest, PrintsNoCalendar) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(run(c.typed), c.exit_code);
    EXPECT_EQ(console.transcript(), c.transcript) << "errors show in the transcript";
}

// Switches act from left to right: "/vx" shows the version before x is reached, while "/xv" fails
// at x. Bad switches and arguments exit with 1, but an invalid year exits with 0. "0000" is the
// year 0, unlike the single "0", which is a month. 32767 itself fits 16 bits, but December's next
// month falls in 32768.
INSTANTIATE_TEST_SUITE_P(
    SwitchesAndBadArguments, AlmanacRefusalTest,
    ::testing::Values(TypedCase{"almanac /v 9 1752", 0, "{7}Version {4}1.0\n"},
                      TypedCase{"almanac /vx", 0, "{7}Version {4}1.0\n"},
                      TypedCase{"almanac /x", 1, "{error: Invalid switch}\n"},
                      TypedCase{"almanac /xv", 1, "{error: Invalid switch}\n"},
                      TypedCase{"almanac \"9 1752", 1, "{error: Invalid argument}\n"},
                      TypedCase{"almanac 9 1752 1", 1, "{error: To many or few arguments}\n"},
                      TypedCase{"almanac 10000", 0, "Invalid year\n"},
                      TypedCase{"almanac 0000", 0, "Invalid year\n"},
                      TypedCase{"almanac 99999999999", 0, "Invalid year\n"},
                      // Years that do not fit 16 bits would wrap round into a different year.
                      TypedCase{"almanac 5 70000", 0, "Invalid year\n"},
                      TypedCase{"almanac 12 32767", 0, "Invalid year\n"}));

// The year is refused only after mode 1 has been set, so mode 0 must still follow the message.
TEST_F(AlmanacTest, InvalidYearIsFramedLikeACalendar) {
    run("almanac 10000");
    EXPECT_EQ(console.modes(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(console.exit_code(), 0);
}

}  // namespace
