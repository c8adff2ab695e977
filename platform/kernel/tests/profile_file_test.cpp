/*
 * Tests ProfileFile on plain host paths, without a session, and replace_file_contents on its own.
 * The table of edits compares the whole file before and after one change, so that a touched
 * remark, blank line or line end shows. The other tests cover refused names, permission bits,
 * files that cannot be read or replaced, and reads that follow writes. Folder counts show whether
 * a temporary file was left behind.
 */
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "kernel/profile/atomic_replace.h"
#include "kernel/profile/profile_file.h"
#include "kernel/tests/profile_test_support.h"
#include "testing/session_fixture.h"

namespace platform {
namespace {

using testing::file_bytes;
using testing::put_file;

// `before` and `after` hold whole files. No value in `after` means that no file may exist once the
// edit is done, which is not the same as an empty file.
struct EditCase {
    const char* name;
    std::optional<std::string> before;  // nothing: no file yet
    std::function<bool(ProfileFile&)> edit;
    std::optional<std::string> after;
};

class ProfileFileEditTest : public ::testing::TestWithParam<EditCase> {
  protected:
    testing::TempFolder folder;
};

TEST_P(ProfileFileEditTest, ChangesOnlyTheLinesItMust) {
    const EditCase& c = GetParam();
    std::filesystem::path path = folder.path() / "TEST.INI";
    if (c.before) {
        put_file(path, *c.before);
    }
    ProfileFile file(path);
    // An edit with nothing to do, such as removing a key from a missing file, counts as success
    // too.
    EXPECT_TRUE(c.edit(file));
    EXPECT_EQ(file_bytes(path), c.after);
    EXPECT_EQ(testing::entries_in(folder.path()), c.after ? 1u : 0u) << "a stray file was left";
}

// The lambda copies the pointers and not the text, so pass string literals, which outlive the
// test; the edit runs long after this function has returned.
auto set(const char* section, const char* key, const char* value) {
    return [=](ProfileFile& file) { return file.set_value(section, key, value); };
}
auto remove_key(const char* section, const char* key) {
    return [=](ProfileFile& file) { return file.remove_key(section, key); };
}
auto remove_section(const char* section) {
    return [=](ProfileFile& file) { return file.remove_section(section); };
}

// An existing entry keeps its text up to the equals sign and its own line end: "  Key = old  " set
// to "new" becomes "  Key =new". A new key goes after the section's last entry, before any remark
// that follows, or right under the header if there is none. With two sections of one name, a write
// goes to the first, the one that reads see, while a removal takes both. Names are trimmed when
// written, values are not, so " key " with " value " gives "key= value ".
INSTANTIATE_TEST_SUITE_P(
    Edits, ProfileFileEditTest,
    ::testing::Values(
        EditCase{"CreatesFileSectionAndKey", std::nullopt, set("Idle Visions", "Fade On", "y"),
                 "[Idle Visions]\r\nFade On=y\r\n"},
        EditCase{"ReplacesValueInPlaceKeepingTheKeysSpelling",
                 "; top\r\n[S]\r\n  Key = old  \r\nnext=1\r\n", set("s", "KEY", "new"),
                 "; top\r\n[S]\r\n  Key =new\r\nnext=1\r\n"},
        EditCase{"AddsKeyAfterTheSectionsLastEntry", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n",
                 set("A", "z", "3"), "[A]\r\nx=1\r\nz=3\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},
        EditCase{"AddsKeyRightAfterHeaderOfSectionWithoutEntries", "[A]\r\n; c\r\n[B]\r\n",
                 set("A", "k", "v"), "[A]\r\nk=v\r\n; c\r\n[B]\r\n"},
        EditCase{"AppendsNewSectionAfterABlankLine", "[A]\r\nx=1\r\n", set("B", "y", "2"),
                 "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        EditCase{"KeepsLfLineEnds", "[A]\nx=1\n", set("A", "y", "2"), "[A]\nx=1\ny=2\n"},
        EditCase{"KeepsMixedLineEndsOfUntouchedLines", "[A]\r\nx=1\ny=2\r\n", set("A", "x", "5"),
                 "[A]\r\nx=5\ny=2\r\n"},
        EditCase{"EndsAnUnterminatedLastLineBeforeAddingOne", "[A]\r\nx=1", set("A", "y", "2"),
                 "[A]\r\nx=1\r\ny=2\r\n"},
        EditCase{"WritesIntoTheFirstOfTwoSectionsOfOneName", "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n",
                 set("A", "y", "9"), "[A]\r\nx=1\r\ny=9\r\n[B]\r\n[a]\r\ny=2\r\n"},
        EditCase{"IgnoresEntriesBeforeTheFirstSection", "x=1\r\n[A]\r\n", set("A", "x", "2"),
                 "x=1\r\n[A]\r\nx=2\r\n"},
        EditCase{"TrimsBlanksAroundNewSectionAndKeyNames", std::nullopt,
                 set(" Spaced ", " key ", " value "), "[Spaced]\r\nkey= value \r\n"},
        EditCase{"RemovesEveryEntryOfTheKey", "[A]\r\nx=1\r\ny=2\r\nX=3\r\n", remove_key("a", "x"),
                 "[A]\r\ny=2\r\n"},
        EditCase{"RemovesEveryAppearanceOfTheSectionAndNothingElse",
                 "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n", remove_section("A"),
                 "; top\r\n[B]\r\ny=2\r\n"},
        EditCase{"RemovingFromAMissingFileCreatesNone", std::nullopt, remove_key("A", "x"),
                 std::nullopt},
        EditCase{"RemovingAMissingSectionLeavesTheFileAsItWas", "[A]\nx=1", remove_section("B"),
                 "[A]\nx=1"}),
    testing::CaseName());

class ProfileFileTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    // Built from `folder`, so it has to be declared after it.
    std::filesystem::path path = folder.path() / "TEST.INI";
};

TEST_F(ProfileFileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
    put_file(path, "[A]\r\nx=1\r\n");
    ProfileFile file(path);
    // The line would be "x=y=v", which splits at its first equals sign and reads as key x.
    EXPECT_FALSE(file.set_value("A", "x=y", "v"));
    EXPECT_FALSE(file.set_value("A", "[Group", "v"));
    EXPECT_FALSE(file.set_value("A", ";Group", "v"));
    EXPECT_FALSE(file.set_value("A", "  ", "v"));
    // The line break would end the entry and make the rest of the value a section header.
    EXPECT_FALSE(file.set_value("A", "x", "1\r\n[B]"));
    // The bracket inside the name would close the header early.
    EXPECT_FALSE(file.set_value("A]B", "x", "v"));
    EXPECT_FALSE(file.set_value("", "x", "v"));
    // Seven refusals in a row must leave the file as it was.
    EXPECT_EQ(file_bytes(path), "[A]\r\nx=1\r\n");
}

TEST_F(ProfileFileTest, KeepsThePermissionBitsOfTheFileItReplaces) {
    put_file(path, "[A]\r\n");
    // This is mode 0640, unlike the 0644 a new file commonly gets, so a replacement that does not
    // take over the old bits is noticed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(ProfileFile(path).set_value("A", "x", "1"));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

TEST_F(ProfileFileTest, FileThatCannotBeReadGivesNothingAndIsNeverReplaced) {
    // With something inside it, the folder can be neither read as a file nor replaced by a rename.
    std::filesystem::create_directories(path / "inside");
    ProfileFile file(path);
    EXPECT_EQ(file.value("A", "x"), std::nullopt);
    // No list at all, as opposed to the empty list of a section that is there without keys.
    EXPECT_EQ(file.keys("A"), std::nullopt);
    EXPECT_FALSE(file.set_value("A", "x", "1"));
    EXPECT_FALSE(file.remove_section("A"));
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_EQ(testing::entries_in(folder.path()), 1u);
}

TEST_F(ProfileFileTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    // The missing folder is an error here, although a first WriteProfileString does create the
    // Windows directory.
    ProfileFile file(folder.path() / "no such folder" / "TEST.INI");
    EXPECT_FALSE(file.set_value("A", "x", "1"));
    EXPECT_EQ(testing::entries_in(folder.path()), 0u);
}

TEST_F(ProfileFileTest, ReplacementThatCannotBePutInPlaceLeavesTargetAndNoNewFile) {
    std::filesystem::create_directories(path / "inside");
    // The contents may already be written to a new file when putting it in place fails; that file
    // has to be gone afterwards, which the count of 1 checks.
    EXPECT_FALSE(replace_file_contents(path, "[A]\r\n"));
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_EQ(testing::entries_in(folder.path()), 1u);
}

TEST_F(ProfileFileTest, ReadsSeeEachWriteAtOnce) {
    ProfileFile file(path);
    ASSERT_TRUE(file.set_value("A", "x", "1"));
    // A second object on the same path sees the value, so the write has reached the disk and not
    // just the memory of `file`.
    EXPECT_EQ(ProfileFile(path).value("a", "X"), "1");
    ASSERT_TRUE(file.set_value("A", "x", "2"));
    EXPECT_EQ(file.value("A", "x"), "2");
    ASSERT_TRUE(file.remove_key("A", "x"));
    EXPECT_EQ(file.value("A", "x"), std::nullopt);
    // Removing the last key leaves the section header, so the answer is an empty list and not
    // nullopt.
    EXPECT_EQ(file.keys("A"), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
