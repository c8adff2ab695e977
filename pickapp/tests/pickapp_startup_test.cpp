/*
 * Checks what PICKAPP does between its start and its end: which WIN.INI keys match, how the
 * command is built from the template, which lengths are taken, and when it refuses to run. The
 * table covers the starts that show no box; the single tests cover the empty command line, the
 * limit on buttons, the DOS version and a changed module file. Associations, DOS version and files
 * are set up before start(), which runs PICKAPP until idle.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kernel/dos/dos_machine.h"
#include "pickapp_fixture.h"

namespace pickapp::testing {
namespace {

// One start: the key and template pairs written to WIN.INI in this order, the file passed to
// PICKAPP, and the command lines expected in the log, none if nothing may start.
struct StartCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> associations;
    std::string file;
    std::vector<std::string> started;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class PickappStart : public PickappTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PickappStart, StartsWithoutABoxOrEndsQuietly) {
    for (const auto& [key, value] : GetParam().associations) {
        associate(key, value);
    }
    start(GetParam().file);
    EXPECT_FALSE(choice_box());
    EXPECT_EQ(started(), GetParam().started);
    EXPECT_TRUE(boxes().empty()) << "no message";
    // ended() is null while PICKAPP runs, so this must stop the test before the lines below follow
    // the pointer. The exit code is 1 whether or not a program was started; the refusals further
    // down end with 0.
    ASSERT_TRUE(ended());
    EXPECT_EQ(ended()->exit_code, 1);
    EXPECT_TRUE(ended()->leaks.empty()) << "templates, icons, bitmaps and the pen are freed";
}

const std::string long_name = "C:\\" + std::string(80, 'A') + "\\B.TXT";  // 89 characters

// The key must be the extension with a digit right after it: for MAIN.C, c1 matches but CPP1 does
// not, as P follows the C. The path is cut at the dot, even one in a directory, so
// C:\MY.DIR\README gives C:\MY. In the length cases "v.exe " and C:\A make 10 characters, so 68
// more give the 78 that still start and 69 give the 79 that do not. The 89-character argument has
// a template without a caret, which keeps its command short.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickappStart,
    ::testing::Values(
        StartCase{"OneEntryStartsAtOnce",
                  {{"TXT1", "viewer.exe ^.txt"}},
                  "C:\\DOCS\\README.TXT",
                  {"viewer.exe C:\\DOCS\\README.txt"}},
        StartCase{"NoMatchingKeyStartsNothing",
                  {{"TXTA", "a.exe ^"}, {"TXT", "b.exe ^"}, {"DOC1", "c.exe ^"}},
                  "C:\\README.TXT",
                  {}},
        StartCase{"KeysMatchInAnyCaseAndAfterTheExtensionADigit",
                  {{"c1", "cc.exe ^.c"}, {"CPP1", "cpp.exe ^.cpp"}},
                  "C:\\SRC\\MAIN.C",
                  {"cc.exe C:\\SRC\\MAIN.c"}},
        StartCase{"ADotInADirectoryMakesTheExtension",
                  {{"DIR1", "lister.exe ^"}},
                  "C:\\MY.DIR\\README",
                  {"lister.exe C:\\MY"}},
        StartCase{"ATemplateWithoutCaretStartsTheProgramAlone",
                  {{"TXT10", "viewer.exe /new"}},
                  "C:\\README.TXT",
                  {"viewer.exe /new"}},
        StartCase{"OnlyTheFirstCaretIsReplaced",
                  {{"TXT1", "cmp.exe ^.txt ^.bak"}},
                  "C:\\A.TXT",
                  {"cmp.exe C:\\A.txt ^.bak"}},
        StartCase{"ACommandOf79CharactersIsNotStarted",
                  {{"TXT1", "v.exe ^" + std::string(79 - 10, 'x')}},
                  "C:\\A.TXT",
                  {}},
        StartCase{"ACommandOf78CharactersIsStarted",
                  {{"TXT1", "v.exe ^" + std::string(78 - 10, 'x')}},
                  "C:\\A.TXT",
                  {"v.exe C:\\A" + std::string(78 - 10, 'x')}},
        StartCase{"AnArgumentOf89CharactersIsTaken", {{"TXT1", "v.exe"}}, long_name, {"v.exe"}},
        StartCase{"ALongerArgumentEndsQuietly", {{"TXT1", "v.exe"}}, long_name + "X", {}},
        StartCase{"NoExtensionEndsQuietly", {{"1", "v.exe ^"}}, "C:\\README", {}}));

TEST_F(PickappTest, AnEmptyCommandLineEndsQuietly) {
    associate("TXT1", "viewer.exe ^.txt");
    start("");
    EXPECT_TRUE(started().empty());
    ASSERT_TRUE(ended());
    EXPECT_EQ(ended()->exit_code, 1);
}

// TXT0 gets p50 and TXT50 gets p00, so the key left out is the last in the profile but the first
// when sorted. If the sort came before the cut, P00 would be offered and P50 missing.
TEST_F(PickappTest, FiftyOneMatchingKeysOfferTheFirstFiftyInProfileOrder) {
    for (int i = 0; i < 51; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d.exe ^", 50 - i);  // profile order is not sorted
        associate("TXT" + std::to_string(i), name);
    }
    start("C:\\A.TXT");
    HWND box = choice_box();
    ASSERT_TRUE(box);
    std::vector<std::string> texts = button_texts(box);
    ASSERT_EQ(texts.size(), 50u);
    EXPECT_EQ(texts.front(), "P01") << "the 51st key (p00) is left out; the rest sorted";
    EXPECT_EQ(texts.back(), "P50");
}

TEST_F(PickappTest, BelowDosFiveItSaysSoAndEnds) {
    // The high byte is the major version and the low byte the minor one, here 0x14 = 20.
    session().service<platform::DosMachine>().set_dos_version(0x0414);  // 4.20
    associate("TXT1", "viewer.exe ^.txt");
    start("C:\\A.TXT");
    EXPECT_EQ(user().boxes_up(), 1u);
    user().answer(IDOK);
    user().run();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Velora Multiple Associations requires DOS 5.0 or higher to run");
    EXPECT_EQ(boxes()[0].caption, "Velora");
    EXPECT_EQ(boxes()[0].style, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_TRUE(started().empty());
    ASSERT_TRUE(ended());
    EXPECT_EQ(ended()->exit_code, 0);
}

TEST_F(PickappTest, DosFiveIsEnough) {
    session().service<platform::DosMachine>().set_dos_version(0x0500);
    associate("TXT1", "viewer.exe ^.txt");
    start("C:\\A.TXT");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(started(), std::vector<std::string>{"viewer.exe C:\\A.txt"});
}

TEST_F(PickappTest, AnAlteredModuleFileWarnsAndEnds) {
    std::ifstream in(std::filesystem::path(VELORA_PACKAGE_DIR) / "PICKAPP.EXE", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t text = bytes.find("requires DOS 5.0");
    ASSERT_NE(text, std::string::npos);
    // One letter changes case, so the file keeps its length and differs in content alone.
    bytes[text] = 'R';
    put_file("PICKAPP.EXE", bytes);
    associate("TXT1", "viewer.exe ^.txt");
    // The full path runs the copy on drive C: instead of the installed PICKAPP. started() skips
    // lines containing PICKAPP, so this one is not counted.
    start("C:\\A.TXT", "C:\\PICKAPP.EXE");
    EXPECT_EQ(user().boxes_up(), 1u);
    user().answer(IDOK);
    user().run();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("altered"), std::string::npos) << boxes()[0].text;
    EXPECT_EQ(boxes()[0].caption, "Velora");
    EXPECT_TRUE(started().empty());
    ASSERT_TRUE(ended());
    EXPECT_EQ(ended()->exit_code, 0);
}

// The counterpart of the test above: with the same path and unchanged bytes no box appears, so the
// warning comes from the content and not from the place.
TEST_F(PickappTest, AnUnalteredCopyOfTheModuleFileRuns) {
    std::filesystem::copy_file(std::filesystem::path(VELORA_PACKAGE_DIR) / "PICKAPP.EXE",
                               drive_c() / "PICKAPP.EXE");
    associate("TXT1", "viewer.exe ^.txt");
    start("C:\\A.TXT", "C:\\PICKAPP.EXE");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(started(), std::vector<std::string>{"viewer.exe C:\\A.txt"});
}

}  // namespace
}  // namespace pickapp::testing
