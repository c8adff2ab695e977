// Archives written by the system's GNU tar (ustar, gnu and pax formats) and bsdtar, with names
// longer than a header's name field, listed and extracted.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

// In touch's "@seconds" form: 1095 days and 12 hours after the start of 1970, which the listing
// shows as 31.Dec.72 12:00.
constexpr const char* END_OF_1972_NOON = "@94651200";

struct ArchiveTool {
    const char* label;
    // Run with --version to find out whether the tool is installed.
    const char* program;
    // Writes the archive named after it from the names listed in the file given by -T, in order.
    const char* create;
    // False for ustar, whose link field holds 100 bytes: a target of 250 bytes does not fit, and
    // unlike a name it cannot be split into prefix and name.
    bool holds_long_link_targets;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ArchiveTool; without
// it parameters print as raw bytes.
void PrintTo(const ArchiveTool& tool, std::ostream* out) {
    *out << tool.label;
}

const ArchiveTool TOOLS[] = {
    {"GnuUstar", "tar", "tar --format=ustar --no-recursion -cf", false},
    {"GnuGnu", "tar", "tar --format=gnu --no-recursion -cf", true},
    {"GnuPax", "tar", "tar --format=pax --no-recursion -cf", true},
    {"Bsdtar", "bsdtar", "bsdtar -n -cf", true},
};

// 75 + 1 + 74 = 150 bytes; 75 + 1 + 75 + 1 + 98 = 250 bytes, which a ustar header still holds as
// prefix and name.
const std::string OUTER = std::string(75, 'a');
const std::string INNER = OUTER + "/" + std::string(75, 'b');
const std::string NAME_150 = OUTER + "/" + std::string(70, 's') + ".txt";
// In the archive "./" goes in front: the folder part grows to 153 bytes, within the 155 of a ustar
// prefix, and the file name is 98 of at most 100.
const std::string NAME_250 = INNER + "/" + std::string(94, 'l') + ".bin";

class UnbundleRealArchiveTest : public UnbundleTest,
                                public ::testing::WithParamInterface<ArchiveTool> {
  protected:
    // Beside drive C: and not on it, so that the source files never show up in drive_contents().
    std::filesystem::path tree() const { return drive_c().parent_path() / "tree"; }

    void SetUp() override {
        std::string probe = std::string(GetParam().program) + " --version > /dev/null 2>&1";
        if (std::system(probe.c_str()) != 0) {
            // A skip in SetUp also keeps the test body from running.
            GTEST_SKIP() << GetParam().program << " is not installed";
        }
        write(tree() / "docs/readme.txt", "read me\n");
        write(tree() / "bin/tool", binary);
        write(tree() / NAME_150, "one hundred and fifty\n");
        write(tree() / NAME_250, deep_data);
        std::filesystem::create_directories(tree() / "empty");
        std::filesystem::create_symlink("docs/readme.txt", tree() / "shortcut");
        // Two names for one file. The archive stores the data under whichever is written first,
        // and the other becomes a link member without data.
        std::filesystem::create_hard_link(tree() / "bin/tool", tree() / "tool.bak");
        if (GetParam().holds_long_link_targets) {
            std::filesystem::create_symlink(NAME_250, tree() / "long_link");
        }
        work_in("OUT");
        // The times are set last, because creating an entry in a folder changes that folder's
        // time. With -h touch changes a symbolic link itself and not the file it points to. The
        // name list holds folders as well as their contents, which is why the tools are told not
        // to recurse: otherwise members would be stored more than once.
        std::string command = "find '" + tree().string() + "' -exec touch -h -d " +
                              END_OF_1972_NOON + " {} + && " + GetParam().create + " '" +
                              (drive_c() / "OUT/ARC.TAR").string() + "' -C '" + tree().string() +
                              "' -T '" + sorted_names().string() + "'";
        // A failed command is fatal here, so no test runs on a missing or partial archive.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Every name below the tree as "./..." in sorted order, so that each tool writes the same
    // members in the same order, the first of two hard links being bin/tool.
    std::filesystem::path sorted_names() const {
        // The root is not among the entries the iterator yields, so it is added by hand; it is one
        // of the six folders in the listing's total.
        std::vector<std::string> names = {"."};
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree())) {
            names.push_back("./" + entry.path().lexically_relative(tree()).string());
        }
        // Plain byte order puts a folder before its contents, since "./bin" is a prefix of
        // "./bin/tool", and "./bin/tool" before "./tool.bak".
        std::sort(names.begin(), names.end());
        // Outside the tree, so the list does not name itself. The stream closes on return, before
        // the command that reads the file is run.
        std::filesystem::path list = drive_c().parent_path() / "names.txt";
        std::ofstream out(list);
        for (const std::string& name : names) {
            out << name << '\n';
        }
        return list;
    }

    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The length of 10 is given because the text starts with a NUL, which would otherwise end it
    // at once. With the filler it makes 9010 bytes: 17 full blocks of 512 and 306 bytes more, so
    // padding has to be skipped too.
    std::string binary = std::string("\0\x01\x7F\x80\xFF tool", 10) + std::string(9000, '\x5A');
    // 2700 bytes, again not a multiple of 512, with values below and above the printable range.
    std::string deep_data = std::string(700, '\x01') + std::string(2000, '\xFE');
};

TEST_P(UnbundleRealArchiveTest, ExtractsFilesFoldersAndLinksAsPlainFiles) {
    EXPECT_EQ(run("unbundle arc.tar"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.transcript();
    // The complete contents of the drive in sorted order, so a stray file fails the test as well.
    // Long names are cut to eight characters plus extension: 75 times 'a' becomes AAAAAAAA.
    std::vector<std::string> expected = {"OUT/",
                                         "OUT/AAAAAAAA/",
                                         "OUT/AAAAAAAA/BBBBBBBB/",
                                         "OUT/AAAAAAAA/BBBBBBBB/LLLLLLLL.BIN",
                                         "OUT/AAAAAAAA/SSSSSSSS.TXT",
                                         "OUT/ARC.TAR",
                                         "OUT/BIN/",
                                         "OUT/BIN/TOOL",
                                         "OUT/DOCS/",
                                         "OUT/DOCS/README.TXT",
                                         "OUT/EMPTY/",
                                         "OUT/SHORTCUT",
                                         "OUT/TOOL.BAK"};
    if (GetParam().holds_long_link_targets) {
        // Position 11 is just before SHORTCUT, which keeps the list sorted; "long_link" has nine
        // characters and loses the last.
        expected.insert(expected.begin() + 11, "OUT/LONG_LIN");
    }
    EXPECT_EQ(drive_contents(), expected);
    EXPECT_EQ(file_text("OUT/DOCS/README.TXT"), "read me\n");
    EXPECT_TRUE(file_text("OUT/BIN/TOOL") == binary);
    EXPECT_EQ(file_text("OUT/AAAAAAAA/SSSSSSSS.TXT"), "one hundred and fifty\n");
    EXPECT_TRUE(file_text("OUT/AAAAAAAA/BBBBBBBB/LLLLLLLL.BIN") == deep_data);
    // Links of both kinds become empty files; neither the target's data nor a link on the host is
    // created.
    EXPECT_EQ(file_text("OUT/SHORTCUT"), "");
    EXPECT_EQ(file_text("OUT/TOOL.BAK"), "");
    EXPECT_FALSE(std::filesystem::is_symlink(drive_c() / "OUT/SHORTCUT"));
}

TEST_P(UnbundleRealArchiveTest, ListsMembersWithTheirFullNamesAndLinks) {
    EXPECT_EQ(run("unbundle /d arc.tar"), 0);
    const std::string& shown = console.transcript();
    // Each line is looked for on its own, so the order of members is not checked. Both links count
    // as files of 0 bytes.
    std::vector<std::string> lines = {
        " {2}BIN          {4}<DIR>     {5}31.Dec.72 {6}12:00 {8}./bin/\n",
        " {2}TOOL    .    {4}     9010 {5}31.Dec.72 {6}12:00 {8}./bin/tool\n",
        " {2}SHORTCUT.    {4}        0 {5}31.Dec.72 {6}12:00 {8}./shortcut -> docs/readme.txt\n",
        " {2}TOOL    .BAK {4}        0 {5}31.Dec.72 {6}12:00 {8}./tool.bak link to ./bin/tool\n",
        " {2}BBBBBBBB     {4}<DIR>     {5}31.Dec.72 {6}12:00 {8}./" + INNER + "/\n",
        " {2}SSSSSSSS.TXT {4}       22 {5}31.Dec.72 {6}12:00 {8}./" + NAME_150 + "\n",
        " {2}LLLLLLLL.BIN {4}     2700 {5}31.Dec.72 {6}12:00 {8}./" + NAME_250 + "\n",
    };
    if (GetParam().holds_long_link_targets) {
        lines.push_back(" {2}LONG_LIN.    {4}        0 {5}31.Dec.72 {6}12:00 {8}./long_link -> " +
                        NAME_250 + "\n");
        // The bytes are 8 + 9010 + 22 + 2700 = 11740. The long link adds a file but no bytes,
        // hence the same sum in both branches.
        lines.push_back("{8}     7 file(s)     11740 bytes\n     6 dir(s)\n");
    } else {
        lines.push_back("{8}     6 file(s)     11740 bytes\n     6 dir(s)\n");
    }
    for (const std::string& line : lines) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\nin:\n" << shown;
    }
    // GNU and pax archives carry long names in helper members with these names, which must be used
    // up and never listed.
    EXPECT_EQ(shown.find("@LongLink"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("PaxHeader"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Tools, UnbundleRealArchiveTest, ::testing::ValuesIn(TOOLS),
                         [](const ::testing::TestParamInfo<ArchiveTool>& tool) {
                             // The label becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(tool.param.label);
                         });

}  // namespace
}  // namespace unbundle_testing
