// What a converted file keeps of what it was: its owner, group and mode, and, reached through a
// symbolic link, the link, whose target gets the converted text.
#include <sys/stat.h>
#include <unistd.h>

#include "commands/line_ends/tests/line_ends_fixture.h"

namespace line_ends_testing {
namespace {

namespace fs = std::filesystem;

struct stat host_stat(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

TEST_F(LineEndsTest, AConvertedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another owner takes root";
    }
    put_file("NOTES.TXT", "a\nb\n");
    ASSERT_EQ(::chown((drive_c() / "NOTES.TXT").c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod((drive_c() / "NOTES.TXT").c_str(), 0640), 0);
    EXPECT_EQ(run("tocrlf notes.txt"), 0);
    EXPECT_EQ(file_text("NOTES.TXT"), "a\r\nb\r\n");
    struct stat info = host_stat(drive_c() / "NOTES.TXT");
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(files_on_c(), Names{"NOTES.TXT"});
}

TEST_F(LineEndsTest, ConvertingThroughALinkConvertsItsTargetAndKeepsTheLink) {
    put_file("REAL/TARGET.TXT", "a\r\nb\r\n");
    fs::create_symlink("REAL/TARGET.TXT", drive_c() / "LINK.TXT");
    EXPECT_EQ(run("tolf link.txt"), 0);
    EXPECT_TRUE(fs::is_symlink(drive_c() / "LINK.TXT"));
    EXPECT_EQ(fs::read_symlink(drive_c() / "LINK.TXT"), "REAL/TARGET.TXT");
    EXPECT_EQ(file_text("REAL/TARGET.TXT"), "a\nb\n");
    EXPECT_EQ(files_on_c(), (Names{"LINK.TXT", "REAL"}));
}

}  // namespace
}  // namespace line_ends_testing
