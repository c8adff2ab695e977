/*
 * Checks three conversions of a member's header fields by tables of input and expected output:
 * octal text to a number, seconds to a date and time for display, and an archive name to an
 * upper-case 8.3 path. They are called directly, without a drive or an archive, and the tests
 * share no state. The last test builds names of the greatest length to check the size of the path
 * buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "member_path.h"
#include "member_time.h"
#include "tar_header.h"

namespace {

struct OctalCase {
    // Fields with NULs inside are built with an explicit length of 12; a plain literal would end
    // at the first NUL.
    std::string field;
    int32_t value;
};

TEST(OctalFieldTest, ParsesDigitsUpToTheFieldEnd) {
    // Blanks may lead, and a NUL or blank ends the digits: "1001" is 512 + 1 = 513, and what
    // follows the NUL after "777" is ignored. A field full of NULs is 0, but one full of blanks is
    // -1, the value for a field that cannot be read.
    const OctalCase cases[] = {
        {std::string("00000001001\0", 12), 513},
        {std::string("   17 \0\0\0\0\0\0", 12), 15},
        {std::string("777\0garbage!", 12), 511},
        {std::string(12, '\0'), 0},
        {"000000000010", 8},  // twelve digits, no NUL
        {"            ", -1},
        {std::string("12x4\0\0\0\0\0\0\0\0", 12), -1},
        {std::string("128\0\0\0\0\0\0\0\0\0", 12), -1},
        {std::string("\x80\0\0\0\0\0\0\0\0\0\x10\0", 12), -1},
        {std::string(12, '\xFF'), -1},
        {"777777777777", -1},  // wraps to all ones in 32 bits
    };
    for (const OctalCase& c : cases) {
        EXPECT_EQ(parse_octal(c.field.data(), 12), c.value) << '"' << c.field << '"';
    }
}

struct TimeCase {
    int32_t seconds;
    const char* date;
    const char* time;
};

TEST(MemberTimeTest, ShowsDayMonthYearAndTimeWithoutTimeZone) {
    // Days and hours below 10 are padded with a blank, which keeps the columns aligned. Times
    // before 1970 show as the start of 1970. The year 2000 is a leap year although 1900 was not,
    // and 2147483647 is the largest value an int32_t holds.
    const TimeCase cases[] = {
        {0, " 1.Jan.70", " 0:00"},           {94651200, "31.Dec.72", "12:00"},
        {94694400, " 1.Jan.73", " 0:00"},    {68169600, "29.Feb.72", " 0:00"},
        {951782400, "29.Feb.00", " 0:00"},   {1798761599, "31.Dec.26", "23:59"},
        {2147483647, "19.Jan.38", " 3:14"},  {-1, " 1.Jan.70", " 0:00"},
        {-86400 * 40, " 1.Jan.70", " 0:00"},
    };
    for (const TimeCase& c : cases) {
        MemberDate shown;
        format_member_time(c.seconds, &shown);
        EXPECT_STREQ(shown.date, c.date) << c.seconds;
        EXPECT_STREQ(shown.time, c.time) << c.seconds;
    }
}

struct PathCase {
    const char* name;
    const char* path;
    // Expected return value: 1 if the name ends in "/", even where the path comes out empty, as
    // for "./".
    int directory;
};

TEST(MemberPathTest, FormsUpperCase83PathsBelowTheCurrentDirectory) {
    // Only "/" separates components. Empty ones, "." and ".." are dropped, not resolved, so
    // "a/b/.." gives A\B. The last dot starts the extension and earlier ones become "_"; a file
    // without extension keeps a closing dot, a folder does not. In "..\..\evil" the last dot is
    // the fourth character after the first: "..\." becomes "____" and "\evil" becomes "_EV".
    const PathCase cases[] = {
        {"src/main.c", "SRC\\MAIN.C", 0},
        {"README", "README.", 0},
        {".profile", "_.PRO", 0},
        {"a.b.c", "A_B.C", 0},
        {"averyLongName.text", "AVERYLON.TEX", 0},
        {"src/", "SRC", 1},
        {"./docs/guide.txt", "DOCS\\GUIDE.TXT", 0},
        {"/etc/passwd", "ETC\\PASSWD.", 0},
        {"../x", "X.", 0},
        {"a//b///c", "A\\B\\C.", 0},
        {"./../.././x/../y", "X\\Y.", 0},
        {"dir.d/sub.dir/", "DIR.D\\SUB.DIR", 1},
        {"a/b/..", "A\\B", 0},
        {"...", "__.", 0},
        {"..\\..\\evil", "____._EV", 0},
        {"c:\\windows\\win.ini", "C__WINDO.INI", 0},
        // Characters that DOS names cannot hold become "_".
        {"include/c++/12/limits", "INCLUDE\\C__\\12\\LIMITS.", 0},
        {"doc/g++/read me,now;x=[1].txt", "DOC\\G__\\READ_ME_.TXT", 0},
        {"caf\xc3\xa9.t+t", "CAF__.T_T", 0},
        {"keep!#$%&'()-@^_`{}~", "KEEP!#$%.", 0},
        {"x.{~}", "X.{~}", 0},
        {"./", "", 1},
        {"..", "", 0},
        {"/", "", 1},
    };
    for (const PathCase& c : cases) {
        char path[MEMBER_PATH_SIZE];
        EXPECT_EQ(form_member_path(c.name, path), c.directory) << c.name;
        EXPECT_STREQ(path, c.path) << c.name;
    }
}

TEST(MemberPathTest, TheLongestPathsFitTheirBuffer) {
    std::string one_letter_components;
    std::string hidden_components;
    // A component like ".a/" grows from three characters to the four of "_.A\", so a path can be
    // longer than its name, by about a third.
    while (hidden_components.size() < static_cast<size_t>(MEMBER_NAME_SIZE)) {
        one_letter_components += "a/b/";
        hidden_components += ".a/";
    }
    for (const std::string& full : {one_letter_components, hidden_components}) {
        // Leaves room for the closing NUL: the longest name that fits a buffer of
        // MEMBER_NAME_SIZE.
        std::string name = full.substr(0, MEMBER_NAME_SIZE - 1);
        char path[MEMBER_PATH_SIZE];
        form_member_path(name.c_str(), path);
        EXPECT_LT(std::string(path).size(), sizeof path) << name;
    }
}

}  // namespace
