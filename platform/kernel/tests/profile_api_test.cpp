/*
 * Calls the profile functions as a program would, then checks the result through the same
 * functions or byte for byte in the host files. Bare file names lead to the Windows directory and
 * DOS paths to the session's drives or to a resolver set by the test. The fixture reaches the
 * session before a test body starts, so files a test puts in place afterwards must still be seen
 * by the next call.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kernel/core/windows_directory.h"
#include "kernel/profile/profile_service.h"
#include "kernel/tests/profile_test_support.h"
#include "testing/session_fixture.h"
#include "win16/profile.h"

namespace platform {
namespace {

using testing::file_bytes;
using testing::put_file;

class ProfileApiTest : public testing::SessionTest {
  protected:
    // The profile functions take no session argument, so the session has to be there before the
    // body makes its first call.
    ProfileApiTest() { session(); }

    std::filesystem::path windows_dir() { return windows_directory_host(config()); }
    // Builds the string from the returned count and not up to the NUL, so a wrong count shows as a
    // wrong string. "(default)" is the sign that the section, key or file gave nothing; no test
    // may store it as a value.
    std::string read_private(const char* section, const char* key, const char* file) {
        std::array<char, 256> buffer{};
        int copied = GetPrivateProfileString(section, key, "(default)", buffer.data(),
                                             static_cast<int>(buffer.size()), file);
        return std::string(buffer.data(), static_cast<size_t>(copied));
    }
    std::string read(const char* section, const char* key) {
        return read_private(section, key, "WIN.INI");
    }
};

TEST_F(ProfileApiTest, FirstWriteCreatesWinIniInTheWindowsDirectory) {
    // The directory is missing too, so the first write has to create both it and the file.
    ASSERT_FALSE(std::filesystem::exists(windows_dir()));
    EXPECT_EQ(WriteProfileString("Idle Visions", "Fade On", "y"), TRUE);
    EXPECT_EQ(WriteProfileString("Idle Visions", "Clock size", "150"), TRUE);
    EXPECT_EQ(file_bytes(windows_dir() / "WIN.INI"),
              "[Idle Visions]\r\nFade On=y\r\nClock size=150\r\n");
}

TEST_F(ProfileApiTest, ReadsSeeEveryWriteAtOnce) {
    ASSERT_EQ(WriteProfileString("Idle Visions", "Clock size", "150"), TRUE);
    EXPECT_EQ(GetProfileInt("Idle Visions", "Clock size", 0), 150u);
    // Section and key are spelled in another case here, so the write has to replace the 150
    // instead of adding a second entry that reads would not reach.
    ASSERT_EQ(WriteProfileString("idle visions", "CLOCK SIZE", "200"), TRUE);
    EXPECT_EQ(GetProfileInt("Idle Visions", "Clock size", 0), 200u);
    EXPECT_EQ(read("Idle Visions", "Clock size"), "200");
}

TEST_F(ProfileApiTest, NullValueRemovesTheKeyAndNullKeyTheSection) {
    put_file(windows_dir() / "WIN.INI", "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    EXPECT_EQ(WriteProfileString("A", "x", nullptr), TRUE);
    // Removing a key takes out its line alone; the blank line before [B] stays.
    EXPECT_EQ(file_bytes(windows_dir() / "WIN.INI"), "[A]\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    EXPECT_EQ(WriteProfileString("a", nullptr, nullptr), TRUE);
    // Removing the section takes its header, its entries and the blank line after them.
    EXPECT_EQ(file_bytes(windows_dir() / "WIN.INI"), "[B]\r\nz=3\r\n");
    EXPECT_EQ(read("A", "y"), "(default)");
}

TEST_F(ProfileApiTest, BareNameIsOneFileInTheWindowsDirectoryWhateverItsCase) {
    ASSERT_EQ(WritePrivateProfileString("GroupIcon", "Accessories", "C:\\ICONS\\TOOLS.DLL 12",
                                        "velora.ini"),
              TRUE);
    // The name was passed in lower case, but a file that does not exist yet is created in upper
    // case.
    EXPECT_EQ(file_bytes(windows_dir() / "VELORA.INI"),
              "[GroupIcon]\r\nAccessories=C:\\ICONS\\TOOLS.DLL 12\r\n");
    EXPECT_EQ(read_private("groupicon", "ACCESSORIES", "Velora.Ini"), "C:\\ICONS\\TOOLS.DLL 12");

    // This file is already there in lower case, so both the read and the write of PROGMAN.INI have
    // to find it under that spelling.
    put_file(windows_dir() / "progman.ini", "[Groups]\r\nGroup1=MAIN.GRP\r\n");
    EXPECT_EQ(read_private("Groups", "Group1", "PROGMAN.INI"), "MAIN.GRP");
    ASSERT_EQ(WritePrivateProfileString("Groups", "Group2", "GAMES.GRP", "PROGMAN.INI"), TRUE);
    EXPECT_EQ(file_bytes(windows_dir() / "progman.ini"),
              "[Groups]\r\nGroup1=MAIN.GRP\r\nGroup2=GAMES.GRP\r\n");
    // One file per name: a second PROGMAN.INI beside progman.ini would make this 3.
    EXPECT_EQ(testing::entries_in(windows_dir()), 2u);
}

struct TitleCase {
    const char* name;
    std::string title;
    bool storable;
};

// Runs on the fixture of the API tests, so a title passes through the public calls and not
// straight to the file class.
class ProfileGroupTitleTest : public ProfileApiTest,
                              public ::testing::WithParamInterface<TitleCase> {};

// Group titles become keys as the window reports them; those that could not be read back are
// refused rather than written where they would read as something else.
TEST_P(ProfileGroupTitleTest, TitleIsStoredOnlyWhenItReadsBack) {
    const TitleCase& c = GetParam();
    put_file(windows_dir() / "VELORA.INI", "[GroupIcon]\r\nMain=PROGMAN.EXE 0\r\n");
    // Written unchecked, the title "Main=Old" would give the line "Main=Old=MORICONS.DLL 3", which
    // reads back as key Main with the value "Old=MORICONS.DLL 3". "[Main]" would read as a section
    // header and ";Games" as a remark.
    BOOL stored =
        WritePrivateProfileString("GroupIcon", c.title.c_str(), "MORICONS.DLL 3", "VELORA.INI");
    EXPECT_EQ(stored, c.storable ? TRUE : FALSE);
    EXPECT_EQ(read_private("GroupIcon", c.title.c_str(), "VELORA.INI"),
              c.storable ? "MORICONS.DLL 3" : "(default)");
    // The existing entry must survive whether the title is stored or refused.
    EXPECT_EQ(read_private("GroupIcon", "Main", "VELORA.INI"), "PROGMAN.EXE 0");
    if (!c.storable) {
        EXPECT_EQ(file_bytes(windows_dir() / "VELORA.INI"),
                  "[GroupIcon]\r\nMain=PROGMAN.EXE 0\r\n");
    }
}

// Blanks inside a title are fine, but a title of nothing but blanks is trimmed to an empty key and
// refused.
INSTANTIATE_TEST_SUITE_P(Titles, ProfileGroupTitleTest,
                         ::testing::Values(TitleCase{"WithBlanks", "My Old Games", true},
                                           TitleCase{"OfTheLongestLength", std::string(127, 'T'),
                                                     true},
                                           TitleCase{"HoldingAnEqualsSign", "Main=Old", false},
                                           TitleCase{"StartingWithABracket", "[Main]", false},
                                           TitleCase{"StartingWithASemicolon", ";Games", false},
                                           TitleCase{"OfBlanksOnly", "   ", false}),
                         testing::CaseName());

TEST_F(ProfileApiTest, TitlesDifferingOnlyInCaseShareOneEntry) {
    ASSERT_EQ(WritePrivateProfileString("GroupIcon", "Main", "A.DLL 1", "VELORA.INI"), TRUE);
    ASSERT_EQ(WritePrivateProfileString("GroupIcon", "MAIN", "B.DLL 2", "VELORA.INI"), TRUE);
    // The value is replaced while the key keeps the spelling of the first write.
    EXPECT_EQ(file_bytes(windows_dir() / "VELORA.INI"), "[GroupIcon]\r\nMain=B.DLL 2\r\n");
}

TEST_F(ProfileApiTest, DosPathsResolveOnTheSessionsDrives) {
    // The folder is in lower case on the host while the DOS path names it in upper case, so the
    // existing folder has to be matched without regard to case.
    std::filesystem::create_directories(drive_c() / "app");
    ASSERT_EQ(WritePrivateProfileString("A", "x", "1", "C:\\APP\\APP.INI"), TRUE);
    EXPECT_EQ(file_bytes(drive_c() / "app" / "APP.INI"), "[A]\r\nx=1\r\n");
    EXPECT_EQ(read_private("A", "x", "app\\app.ini"), "1") << "relative to the current directory";
    // A drive that does not resolve, a missing folder, a host path and an empty name: reads give
    // the default, writes are refused.
    for (const char* name : {"Q:\\APP.INI", "C:\\NODIR\\APP.INI", "/tmp/APP.INI", ""}) {
        EXPECT_EQ(read_private("A", "x", name), "(default)") << name;
        EXPECT_EQ(GetPrivateProfileInt("A", "x", 5, name), 5u) << name;
        EXPECT_EQ(WritePrivateProfileString("A", "x", "1", name), FALSE) << name;
    }
}

TEST_F(ProfileApiTest, DosPathsGoWhereTheResolverSays) {
    std::vector<std::string> asked;
    // The lambda holds `asked` by reference, so calls through this resolver are valid only while
    // the test body runs.
    session().service<ProfileService>().set_dos_path_resolver(
        [&](std::string_view dos_path) -> std::optional<std::filesystem::path> {
            asked.emplace_back(dos_path);
            if (dos_path == "C:\\APP.INI") {
                return drive_c() / "APP.INI";
            }
            return std::nullopt;
        });
    EXPECT_EQ(WritePrivateProfileString("A", "x", "1", "C:\\APP.INI"), TRUE);
    EXPECT_EQ(file_bytes(drive_c() / "APP.INI"), "[A]\r\nx=1\r\n");
    EXPECT_EQ(read_private("A", "x", "C:\\APP.INI"), "1");
    EXPECT_EQ(WritePrivateProfileString("A", "x", "1", "D:\\NOWHERE.INI"), FALSE);
    EXPECT_EQ(read_private("A", "x", "D:\\NOWHERE.INI"), "(default)");
    // Four calls with a DOS path give four questions in call order, so an answer, good or bad, is
    // not kept for the next call.
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\APP.INI", "C:\\APP.INI", "D:\\NOWHERE.INI",
                                               "D:\\NOWHERE.INI"}));
    EXPECT_EQ(read("A", "x"), "(default)") << "a DOS path is not WIN.INI";
}

TEST_F(ProfileApiTest, UnreadableWinIniGivesDefaultsAndRefusesWrites) {
    // A folder with something in it stands where WIN.INI should be: it cannot be read as a file,
    // nor can a new file be renamed over it.
    std::filesystem::create_directories(windows_dir() / "WIN.INI" / "inside");
    EXPECT_EQ(read("windows", "load"), "(default)");
    EXPECT_EQ(read("windows", nullptr), "(default)");
    EXPECT_EQ(GetProfileInt("windows", "load", 5), 5u);
    EXPECT_EQ(WriteProfileString("windows", "load", "clock.exe"), FALSE);
    EXPECT_EQ(WriteProfileString("windows", nullptr, nullptr), FALSE);
    EXPECT_TRUE(std::filesystem::is_directory(windows_dir() / "WIN.INI" / "inside"));
    // An entry more would be a leftover of the refused writes.
    EXPECT_EQ(testing::entries_in(windows_dir()), 1u);
}

TEST_F(ProfileApiTest, FailedWritesAreNotedOnceForWhoeverRunsTheProgram) {
    std::filesystem::create_directories(windows_dir() / "WIN.INI");
    // Held as a reference, so the list is looked at after the writes below have added to it.
    const std::vector<std::string>& failed = session().service<ProfileService>().failed_changes();
    ASSERT_EQ(WriteProfileString("windows", "load", "clock.exe"), FALSE);
    ASSERT_EQ(WriteProfileString("windows", "run", "clock.exe"), FALSE);
    ASSERT_EQ(WritePrivateProfileString("A", "x", "1", "Q:\\NOWHERE.INI"), FALSE);
    ASSERT_EQ(WritePrivateProfileString("A", "x", "1", "OTHER.INI"), TRUE);
    // Two failed writes to WIN.INI leave one entry, with its host path. The path that did not
    // resolve is listed as the program gave it, and the successful write to OTHER.INI adds
    // nothing.
    EXPECT_EQ(failed,
              (std::vector<std::string>{(windows_dir() / "WIN.INI").string(), "Q:\\NOWHERE.INI"}));
}

TEST_F(ProfileApiTest, FlushCallSucceedsAndOtherNullNamesFail) {
    // Section, key and value all null is the request to flush: it succeeds without creating the
    // file. A null section with a key, or a null file name, is an error.
    EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, "WIN.INI"), TRUE);
    EXPECT_EQ(WriteProfileString(nullptr, "x", "1"), FALSE);
    EXPECT_EQ(WritePrivateProfileString("A", "x", "1", nullptr), FALSE);
    EXPECT_FALSE(std::filesystem::exists(windows_dir() / "WIN.INI"));
}

}  // namespace
}  // namespace platform
