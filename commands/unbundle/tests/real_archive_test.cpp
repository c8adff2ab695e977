// Archives written by the system's GNU tar, in its ustar and gnu formats, listed and extracted.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

constexpr const char* END_OF_1972_NOON = "@94651200";

class UnbundleRealArchiveTest : public UnbundleTest,
                                public ::testing::WithParamInterface<const char*> {
  protected:
    std::filesystem::path tree() const { return drive_c().parent_path() / "tree"; }

    void SetUp() override {
        if (std::system("tar --version > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "GNU tar is not installed";
        }
        write(tree() / "docs/readme.txt", "read me\n");
        write(tree() / "bin/tool", binary);
        std::filesystem::create_directories(tree() / "empty");
        std::filesystem::create_symlink("docs/readme.txt", tree() / "shortcut");
        std::filesystem::create_hard_link(tree() / "bin/tool", tree() / "tool.bak");
        work_in("OUT");
        std::string command =
            std::string("tar --format=") + GetParam() + " --sort=name --mtime=" + END_OF_1972_NOON +
            " -cf '" + (drive_c() / "OUT/ARC.TAR").string() + "' -C '" + tree().string() + "' .";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string binary = std::string("\0\x01\x7F\x80\xFF tool", 10) + std::string(9000, '\x5A');
};

TEST_P(UnbundleRealArchiveTest, ExtractsFilesFoldersAndLinksAsPlainFiles) {
    EXPECT_EQ(run("unbundle arc.tar"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.transcript();
    EXPECT_EQ(drive_contents(),
              (std::vector<std::string>{"OUT/", "OUT/ARC.TAR", "OUT/BIN/", "OUT/BIN/TOOL",
                                        "OUT/DOCS/", "OUT/DOCS/README.TXT", "OUT/EMPTY/",
                                        "OUT/SHORTCUT", "OUT/TOOL.BAK"}));
    EXPECT_EQ(file_text("OUT/DOCS/README.TXT"), "read me\n");
    EXPECT_TRUE(file_text("OUT/BIN/TOOL") == binary);
    EXPECT_EQ(file_text("OUT/SHORTCUT"), "");
    EXPECT_EQ(file_text("OUT/TOOL.BAK"), "");
    EXPECT_FALSE(std::filesystem::is_symlink(drive_c() / "OUT/SHORTCUT"));
}

TEST_P(UnbundleRealArchiveTest, ListsMembersWithTheirLinks) {
    EXPECT_EQ(run("unbundle /d arc.tar"), 0);
    const std::string& shown = console.transcript();
    for (const char* line : {
             " {2}BIN          {4}<DIR>     {5}31.Dec.72 {6}12:00 {8}./bin/\n",
             " {2}TOOL    .    {4}     9010 {5}31.Dec.72 {6}12:00 {8}./bin/tool\n",
             " {2}SHORTCUT.    {4}        0 {5}31.Dec.72 {6}12:00 {8}./shortcut -> "
             "docs/readme.txt\n",
             " {2}TOOL    .BAK {4}        0 {5}31.Dec.72 {6}12:00 {8}./tool.bak link to "
             "./bin/tool\n",
             "{8}     4 file(s)      9018 bytes\n     4 dir(s)\n",
         }) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\nin:\n" << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, UnbundleRealArchiveTest, ::testing::Values("ustar", "gnu"));

}  // namespace
}  // namespace unbundle_testing
