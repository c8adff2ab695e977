/*
 * Tests what GetProfileString copies: a single value, a default, or the list of a section's keys
 * when the key is null. The tests start from the one WIN.INI text below, written before the
 * session is reached. The buffer is filled with '#' beforehand, so a byte that should have been
 * left alone gives itself away. Two tables hold the cases for values and for lists; the tests
 * after them cover missing buffers, very long lines and a null section.
 */
#include <array>
#include <string>
#include <vector>

#include "kernel/core/windows_directory.h"
#include "kernel/tests/profile_test_support.h"
#include "testing/session_fixture.h"
#include "win16/profile.h"

namespace platform {
namespace {

// The cases depend on the exact lines and their order. A key added to the first [windows] section,
// for instance, also changes the expected key list and its length of 69.
constexpr const char* win_ini_text =
    "; the session's WIN.INI\r\n"
    "[windows]\r\n"
    "load=clock.exe\r\n"
    "  Beep = yes  \r\n"
    "Empty=\r\n"
    "spaced=   padded value   \r\n"
    "quoted=\" kept blanks \"\r\n"
    "single='x'\r\n"
    "lonequote=\"abc\r\n"
    "doubled=\"\"inner\"\"\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "group=title=value\r\n"
    "no equals sign\r\n"
    "=orphan value\r\n"
    ";commented=1\r\n"
    "[ Spaced Section ]\r\n"
    "k=v\r\n"
    "[windows]\r\n"
    "late=only in the second appearance\r\n"
    "[Multiple Extensions]\r\n"
    "TXT1=viewer.exe ^.txt\r\n"
    "; editors\r\n"
    "txt2 = editor.exe ^.txt\r\n"
    "TXT1=again.exe ^.txt\r\n"
    "\r\n"
    "[Empty Section]\r\n"
    "; nothing but a remark\r\n";

class ProfileReadTest : public testing::SessionTest {
  protected:
    ProfileReadTest() {
        // The file is in place before the session is first reached, so even a session that read it
        // at the start would find this text.
        testing::put_file(windows_directory_host(config()) / "WIN.INI", win_ini_text);
        session();
        buffer.fill('#');
    }

    // Room beyond every size the cases pass, so a write past `size` shows.
    std::array<char, 256> buffer{};
};

// `size` is what the call is told, not the real size of the buffer. It must stay below 256, as the
// test looks at the byte at that index.
struct StringCase {
    const char* name;
    const char* section;
    const char* key;
    const char* default_value;
    int size;
    std::string expected;
};

class ProfileStringTest : public ProfileReadTest,
                          public ::testing::WithParamInterface<StringCase> {};

TEST_P(ProfileStringTest, CopiesValueOrDefaultCutToTheBuffer) {
    const StringCase& c = GetParam();
    int copied = GetProfileString(c.section, c.key, c.default_value, buffer.data(), c.size);
    // The count leaves out the final NUL, for a value cut short as well.
    EXPECT_EQ(copied, static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    // The last byte the call may write is at size - 1, so the one at `size` must still be the
    // filler.
    EXPECT_EQ(buffer[static_cast<size_t>(c.size)], '#') << "wrote past the buffer";
}

// One place goes to the NUL: "clock.exe" has 9 characters and fits a size of 10, while a size of 5
// leaves "cloc". Blanks around a value are dropped before one matching pair of quotes, so blanks
// inside the quotes stay and a doubled pair leaves the inner one. A default loses its trailing
// blanks but keeps the leading ones.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileStringTest,
    ::testing::Values(
        StringCase{"PresentKey", "windows", "load", "dflt", 64, "clock.exe"},
        StringCase{"MissingKeyGivesDefault", "windows", "nokey", "dflt", 64, "dflt"},
        StringCase{"MissingSectionGivesDefault", "nosection", "load", "dflt", 64, "dflt"},
        StringCase{"EmptyValueIsEmptyNotDefault", "windows", "Empty", "dflt", 64, ""},
        StringCase{"NullDefaultIsEmpty", "windows", "nokey", nullptr, 64, ""},
        StringCase{"DefaultLosesTrailingBlanks", "windows", "nokey", " dflt \t ", 64, " dflt"},
        StringCase{"SectionAndKeyIgnoreCase", "WINDOWS", "LOAD", "", 64, "clock.exe"},
        StringCase{"BlanksAroundKeyInFileIgnored", "windows", "beep", "", 64, "yes"},
        StringCase{"BlanksAroundKeyArgumentIgnored", "windows", " load ", "", 64, "clock.exe"},
        StringCase{"BlanksAroundSectionNameIgnored", "spaced section", "k", "", 64, "v"},
        StringCase{"BlanksAroundValueDropped", "windows", "spaced", "", 64, "padded value"},
        StringCase{"DoubleQuotesDroppedKeepingBlanks", "windows", "quoted", "", 64,
                   " kept blanks "},
        StringCase{"SingleQuotesDropped", "windows", "single", "", 64, "x"},
        StringCase{"UnmatchedQuoteKept", "windows", "lonequote", "", 64, "\"abc"},
        StringCase{"DoubledQuotesLeaveOnePair", "windows", "doubled", "", 64, "\"inner\""},
        StringCase{"FirstOfRepeatedKeysWins", "windows", "dup", "", 64, "first"},
        StringCase{"KeySplitsAtItsFirstEquals", "windows", "group", "", 64, "title=value"},
        StringCase{"KeyHoldingEqualsIsNeverFound", "windows", "group=title", "dflt", 64, "dflt"},
        StringCase{"OnlyFirstAppearanceOfSectionSeen", "windows", "late", "dflt", 64, "dflt"},
        StringCase{"LineWithoutEqualsIsNoKey", "windows", "no equals sign", "dflt", 64, "dflt"},
        StringCase{"CommentIsNoKey", "windows", ";commented", "dflt", 64, "dflt"},
        StringCase{"ValueCutToSizeMinusOne", "windows", "load", "", 5, "cloc"},
        StringCase{"ValueThatJustFits", "windows", "load", "", 10, "clock.exe"},
        StringCase{"OneCharacterBufferGetsOnlyTheNul", "windows", "load", "", 1, ""},
        StringCase{"DefaultCutToo", "nosection", "x", "default", 4, "def"}),
    testing::CaseName());

// `expected` is longer than `result`, as the count leaves out the NUL that ends the list and,
// where the list was cut, the one that ends the last name.
struct ListCase {
    const char* name;
    const char* section;
    int size;
    std::string expected;  // every byte written, final NULs included
    int result;
};

class ProfileKeyListTest : public ProfileReadTest,
                           public ::testing::WithParamInterface<ListCase> {};

TEST_P(ProfileKeyListTest, ListsKeyNamesInFileOrderEndedByAnEmptyName) {
    const ListCase& c = GetParam();
    EXPECT_EQ(GetProfileString(c.section, nullptr, "none", buffer.data(), c.size), c.result);
    // Compared by length, since the list has NULs inside and a plain C string would stop after the
    // first name.
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
    EXPECT_EQ(buffer[c.expected.size()], '#') << "wrote past the list";
}

using namespace std::string_literals;

// The three names with their NULs take 15 characters and the end of the list one more, so 16
// places just suffice. A smaller buffer keeps size - 2 characters and closes with two NULs: 15
// places hold 13, 8 places hold 6. Repeated keys are listed as often as they appear. An empty
// section gives an empty list, a missing one the default. The s suffix keeps the text behind the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    Lists, ProfileKeyListTest,
    ::testing::Values(
        ListCase{"WholeListWithDuplicates", "Multiple Extensions", 64, "TXT1\0txt2\0TXT1\0\0"s, 15},
        ListCase{"SectionNameIgnoresCase", "multiple extensions", 64, "TXT1\0txt2\0TXT1\0\0"s, 15},
        ListCase{"ListThatJustFits", "Multiple Extensions", 16, "TXT1\0txt2\0TXT1\0\0"s, 15},
        ListCase{"OneShortCutsTheLastName", "Multiple Extensions", 15, "TXT1\0txt2\0TXT\0\0"s, 13},
        ListCase{"CutInsideTheSecondName", "Multiple Extensions", 8, "TXT1\0t\0\0"s, 6},
        ListCase{"TwoPlacesHoldOnlyTheEnd", "Multiple Extensions", 2, "\0\0"s, 0},
        ListCase{"OnePlaceHoldsOneNul", "Multiple Extensions", 1, "\0"s, 0},
        ListCase{"SectionWithoutKeysIsAnEmptyList", "Empty Section", 64, "\0"s, 0},
        ListCase{"MissingSectionGivesDefault", "nosection", 64, "none\0"s, 4},
        ListCase{
            "OnlyTheFirstAppearanceIsListed", "windows", 256,
            "load\0Beep\0Empty\0spaced\0quoted\0single\0lonequote\0doubled\0dup\0DUP\0group\0\0"s,
            69}),
    testing::CaseName());

TEST_F(ProfileReadTest, BufferOfNoSizeOrNoBufferReceivesNothing) {
    EXPECT_EQ(GetProfileString("windows", "load", "", buffer.data(), 0), 0);
    EXPECT_EQ(GetProfileString("windows", "load", "", buffer.data(), -1), 0);
    EXPECT_EQ(GetProfileString("windows", "load", "", nullptr, 64), 0);
    // Not even a NUL may be written when the size is 0 or negative.
    EXPECT_EQ(buffer[0], '#');
}

TEST_F(ProfileReadTest, LinesOfAnyLengthAreReadWhole) {
    // Far longer than a usual fixed line buffer, so reading the file in pieces of such a size
    // would cut or split the value.
    std::string long_value(5000, 'v');
    ASSERT_EQ(WriteProfileString("windows", "long", long_value.c_str()), TRUE);
    std::vector<char> large(6000, '#');
    EXPECT_EQ(GetProfileString("windows", "long", "", large.data(), 6000), 5000);
    EXPECT_EQ(std::string(large.data()), long_value);
}

TEST_F(ProfileReadTest, NullSectionGivesDefault) {
    // A null section is answered like a missing one: the default is copied and its length, 4,
    // returned.
    EXPECT_EQ(GetProfileString(nullptr, "load", "dflt", buffer.data(), 64), 4);
    EXPECT_EQ(std::string(buffer.data()), "dflt");
}

}  // namespace
}  // namespace platform
