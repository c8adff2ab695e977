// However a member is named, what it writes lands inside the current directory, and link
// members never become links.
#include <filesystem>
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

class UnbundleSafetyTest : public UnbundleTest {
  protected:
    // Adds a drive D whose host folder lies next to that of C, so that a file written through a
    // drive letter in a name would turn up there. The constructor runs before SetUp.
    UnbundleSafetyTest() {
        std::filesystem::create_directories(drive_d());
        config().drives.push_back({'D', drive_d(), platform::DriveType::Fixed});
    }
    std::filesystem::path drive_d() const { return drive_c().parent_path() / "d"; }

    // SECRET.TXT lies one level above the current directory, exactly where "../secret.txt" would
    // lead if ".." were followed.
    void SetUp() override {
        work_in("WORK");
        put_file("SECRET.TXT", "keep");
    }
};

TEST_F(UnbundleSafetyTest, HostileNamesLandInsideTheCurrentDirectory) {
    // 33 times "../" is 99 bytes, and the "z" fills the name field to its last byte. Reading on
    // past the field would add characters to the file name Z.
    std::string climbing_without_nul;
    for (int i = 0; i < 33; ++i) {
        climbing_without_nul += "../";
    }
    climbing_without_nul += "z";  // 100 bytes, the name field has no NUL
    // The data of the files are different digits, so a file can be traced to its member. Both
    // "cut" members get their names from the header before them, so no file CUT may appear.
    // "./../" and "/" leave an empty path and must pass without a folder or an error.
    put_file(
        "WORK/EVIL.TAR",
        tar_member({"/etc/passwd", "root"}) + tar_member({"../secret.txt", "1"}) +
            tar_member({"../../../up.txt", "2"}) + tar_member({"a/../../b.txt", "3"}) +
            tar_member({"////abs.txt", "4"}) + tar_member({climbing_without_nul, "5"}) +
            tar_member({"..\\..\\evil", "6"}) + tar_member({"dir/.hidden", "7"}) +
            tar_member({"./../", "", '5'}) + tar_member({"/", "", '5'}) +
            tar_member({"../../outside/", "", '5'}) +
            tar_member({"sym", "", '2', 0, "/etc/passwd"}) +
            tar_member({"hard", "", '1', 0, "../secret.txt"}) +
            tar_member(long_name_entry("../../" + std::string(120, 'x') + "/../../up2.txt")) +
            tar_member({"cut", "8"}) +
            tar_member(extended_entry({{"path", "/" + climbing_without_nul + "_dir/pax.txt"}})) +
            tar_member({"cut", "9"}) + tar_end());
    EXPECT_EQ(run("unbundle evil.tar"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.transcript();
    // The complete list is compared, so a file in the wrong place fails the test even if the right
    // one exists too. "../secret.txt" loses its ".." and becomes WORK/SECRET.TXT, and the last
    // entry comes from the name with backslashes, which do not separate folders.
    EXPECT_EQ(drive_contents(), (std::vector<std::string>{"SECRET.TXT",
                                                          "WORK/",
                                                          "WORK/A/",
                                                          "WORK/A/B.TXT",
                                                          "WORK/ABS.TXT",
                                                          "WORK/DIR/",
                                                          "WORK/DIR/_.HID",
                                                          "WORK/ETC/",
                                                          "WORK/ETC/PASSWD",
                                                          "WORK/EVIL.TAR",
                                                          "WORK/HARD",
                                                          "WORK/OUTSIDE/",
                                                          "WORK/SECRET.TXT",
                                                          "WORK/SYM",
                                                          "WORK/UP.TXT",
                                                          "WORK/XXXXXXXX/",
                                                          "WORK/XXXXXXXX/UP2.TXT",
                                                          "WORK/Z",
                                                          "WORK/Z_DIR/",
                                                          "WORK/Z_DIR/PAX.TXT",
                                                          "WORK/____._EV"}));
    // Shows that neither "../secret.txt" nor the hard link to it touched the file above WORK; the
    // member's "1" is in WORK/SECRET.TXT instead.
    EXPECT_EQ(file_text("SECRET.TXT"), "keep");
    EXPECT_TRUE(std::filesystem::is_empty(drive_d()));
    EXPECT_EQ(file_text("WORK/SECRET.TXT"), "1");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_c())) {
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
    }
}

// The colon becomes "_" like other characters a DOS name cannot hold, so "d:evil.txt" turns into
// D_EVIL.TXT in the current directory and drive D stays empty.
TEST_F(UnbundleSafetyTest, ADriveLetterInANameNamesNoOtherDrive) {
    put_file("WORK/EVIL.TAR", tar_member({"d:evil.txt", "x"}) + tar_end());
    EXPECT_EQ(run("unbundle evil.tar"), 0);
    EXPECT_TRUE(console.errors().empty());
    EXPECT_EQ(drive_contents(), (std::vector<std::string>{"SECRET.TXT", "WORK/", "WORK/D_EVIL.TXT",
                                                          "WORK/EVIL.TAR"}));
    EXPECT_TRUE(std::filesystem::is_empty(drive_d()));
}

}  // namespace
}  // namespace unbundle_testing
