/*
 * Checks the path helpers of the C runtime: making a path absolute, splitting it into parts and
 * joining parts again. Each helper gets the size of its buffers, and the tests pin down both the
 * text produced and what is left behind when something does not fit. The split table also feeds
 * its results straight into the join, so the two must agree on which part owns each separator.
 */
#include <gtest/gtest.h>

#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

class DosRuntimeTest : public DosTest {};

TEST_F(DosRuntimeTest, FullPathResolvesAgainstTheCurrentDirectoryWithinTheBuffer) {
    std::filesystem::create_directories(host("work"));
    machine();
    dos_chdir("\\WORK");
    char buffer[80];
    ASSERT_EQ(rt_fullpath(buffer, "sub/../file.txt", sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "C:\\WORK\\FILE.TXT");
    // C:\WORK\FILE.TXT has 16 characters and needs 17 bytes with its NUL, so this size is one too
    // small. The failure also empties the buffer.
    EXPECT_EQ(rt_fullpath(buffer, "file.txt", 16), nullptr);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(rt_fullpath(buffer, "bad|name", sizeof buffer), nullptr);
}

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class DosSplitPath : public DosRuntimeTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(DosSplitPath, SplitsAndMakesTheSamePathAgain) {
    const SplitCase& c = GetParam();
    // Sizes include the NUL: "C:" takes 3 bytes, an eight-character name 9, and a dot with three
    // characters 5.
    char drive[3], dir[66], name[9], ext[5];
    ASSERT_EQ(rt_splitpath(c.path, drive, sizeof drive, dir, sizeof dir, name, sizeof name, ext,
                           sizeof ext),
              0);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(ext, c.ext);
    char joined[80];
    ASSERT_EQ(rt_makepath(joined, sizeof joined, drive, dir, name, ext), 0);
    // The round trip is exact because the drive keeps its colon, the directory its last slash and
    // the extension its dot, even when the dot stands alone as in "README.".
    EXPECT_STREQ(joined, c.path);
}

INSTANTIATE_TEST_SUITE_P(Table, DosSplitPath,
                         ::testing::Values(SplitCase{"C:\\DIR\\SUB\\NAME.EXT", "C:", "\\DIR\\SUB\\",
                                                     "NAME", ".EXT"},
                                           SplitCase{"NAME", "", "", "NAME", ""},
                                           SplitCase{"A:FILE.C", "A:", "", "FILE", ".C"},
                                           SplitCase{"dir/x.tar", "", "dir/", "x", ".tar"},
                                           SplitCase{"\\README.", "", "\\", "README", "."}));

TEST_F(DosRuntimeTest, SplitFailsWhenAPartDoesNotFit) {
    char drive[3] = "x", name[4] = "x";
    // A null part with size 0 is not wanted and causes no failure. LONGNAME needs 9 bytes but has
    // 4, and then the drive is emptied too although it would fit.
    EXPECT_EQ(rt_splitpath("C:\\LONGNAME.TXT", drive, sizeof drive, nullptr, 0, name, sizeof name,
                           nullptr, 0),
              -1);
    EXPECT_STREQ(drive, "");
    EXPECT_STREQ(name, "");
}

TEST_F(DosRuntimeTest, MakePathAddsMissingSeparatorsAndFailsWhenTooLong) {
    char buffer[20];
    ASSERT_EQ(rt_makepath(buffer, sizeof buffer, "C", "\\DIR", "NAME", "TXT"), 0);
    EXPECT_STREQ(buffer, "C:\\DIR\\NAME.TXT");
    ASSERT_EQ(rt_makepath(buffer, sizeof buffer, nullptr, nullptr, "NAME", nullptr), 0);
    EXPECT_STREQ(buffer, "NAME");
    // The joined path needs 16 bytes with its NUL; the call is told 10, whatever the array really
    // holds.
    EXPECT_EQ(rt_makepath(buffer, 10, "C:", "\\DIR\\", "NAME", ".TXT"), -1);
}

}  // namespace
}  // namespace platform
