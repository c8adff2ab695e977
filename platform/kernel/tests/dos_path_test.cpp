/*
 * Runs tables of inputs through the DOS path resolver and the wildcard matcher, one test instance
 * for each row. A path row passes through resolve_dos_path with C as the default drive and a stub
 * that supplies the current directory, and the result is compared as canonical text or as an
 * error. Further tests probe the length limits and where wildcards may stand. A wildcard row goes
 * through two steps, since a pattern has to be canonicalised before it is cut into fields and
 * compared with the fields of a name.
 */
#include <gtest/gtest.h>

#include "kernel/dos/dos_name.h"
#include "kernel/dos/dos_path.h"

namespace platform {
namespace {

struct PathCase {
    const char* text;
    const char* expected;  // canonical path, or null when the error applies
    // Rows that succeed leave this at its default, because it is compared only when expected is
    // null.
    DosError error = DosError::None;
};

// Gives the directory as components without drive or backslashes. An empty list means the root,
// which is why "d:notes" becomes D:\NOTES while "readme.txt" becomes C:\WORK\README.TXT.
std::vector<std::string> current_directory_of(char drive) {
    if (drive == 'C') {
        return {"WORK"};
    }
    return {};
}

class DosPathCanonicalisation : public ::testing::TestWithParam<PathCase> {};

TEST_P(DosPathCanonicalisation, ResolvesAgainstTheCurrentDirectory) {
    const PathCase& c = GetParam();
    DosResult<DosPath> path = resolve_dos_path(c.text, 'C', current_directory_of);
    if (c.expected) {
        // The assertion stops the test here on failure, so path-> below is never used on a result
        // that holds an error.
        ASSERT_TRUE(path.ok()) << c.text << " failed with " << dos_code(path.error());
        EXPECT_EQ(path->text(), c.expected) << c.text;
    } else {
        EXPECT_EQ(path.error(), c.error) << c.text;
    }
}

// Eight components of seven characters: a directory part of exactly 64 characters.
std::string long_directory() {
    std::string out;
    // The letters D to K give eight components, each a backslash plus seven characters, so 8 * 8 =
    // 64.
    for (char c = 'D'; c < 'L'; ++c) {
        out += "\\" + std::string(7, c);
    }
    return out;
}

// Names are cut to eight and three characters, so longfilename.text becomes LONGFILE.TEX, and ".."
// at the root stays there: three of them from \WORK still give C:\X.Y. A second dot, a space or an
// empty base name is refused instead of being repaired.
INSTANTIATE_TEST_SUITE_P(
    Table, DosPathCanonicalisation,
    ::testing::Values(PathCase{"readme.txt", "C:\\WORK\\README.TXT"},
                      PathCase{"README.", "C:\\WORK\\README"},
                      PathCase{"\\longfilename.text", "C:\\LONGFILE.TEX"},
                      PathCase{"c:/dir/sub\\file.c", "C:\\DIR\\SUB\\FILE.C"},
                      PathCase{"..\\..\\..\\x.y", "C:\\X.Y"},
                      PathCase{"\\a\\.\\b\\..\\c", "C:\\A\\C"}, PathCase{"d:notes", "D:\\NOTES"},
                      PathCase{"C:", "C:\\WORK"}, PathCase{"", "C:\\WORK"}, PathCase{"\\", "C:\\"},
                      PathCase{"\\dir\\\\file", "C:\\DIR\\FILE"},
                      PathCase{"1:\\file", nullptr, DosError::InvalidDrive},
                      PathCase{"bad*name", nullptr, DosError::PathNotFound},
                      PathCase{"a.b.c", nullptr, DosError::PathNotFound},
                      PathCase{"with space", nullptr, DosError::PathNotFound},
                      PathCase{"a:b:c", nullptr, DosError::PathNotFound},
                      PathCase{".txt", nullptr, DosError::PathNotFound},
                      PathCase{"\\dir?\\file", nullptr, DosError::PathNotFound}));

TEST(DosPathLimits, DirectoryPartOf64CharactersFitsAndMakesAtMost79) {
    DosResult<DosPath> fits =
        resolve_dos_path(long_directory() + "\\NAME1234.EXT", 'C', current_directory_of);
    ASSERT_TRUE(fits.ok());
    // Two characters for the drive, 64 for the directory and 13 for "\NAME1234.EXT" make 79.
    EXPECT_EQ(fits->text().size(), 79u);
    // The X lengthens the last directory to eight characters, still a valid name, so only the
    // total of 65 can cause the refusal.
    EXPECT_EQ(resolve_dos_path(long_directory() + "X\\NAME.EXT", 'C', current_directory_of).error(),
              DosError::PathNotFound);
}

TEST(DosPathLimits, WildcardsOnlyInTheLastComponentWhenAllowed) {
    EXPECT_TRUE(resolve_dos_path("\\dir\\*.*", 'C', current_directory_of, Wildcards::Allowed).ok());
    EXPECT_FALSE(resolve_dos_path("\\dir\\*.*", 'C', current_directory_of).ok());
    EXPECT_FALSE(
        resolve_dos_path("\\d*\\file", 'C', current_directory_of, Wildcards::Allowed).ok());
}

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class DosWildcards : public ::testing::TestWithParam<MatchCase> {};

TEST_P(DosWildcards, MatchFieldByField) {
    const MatchCase& c = GetParam();
    auto pattern = canonical_dos_name(c.pattern, Wildcards::Allowed);
    ASSERT_TRUE(pattern);
    // The name is split as it stands, without canonicalisation, so the table has to give it in
    // uppercase 8.3 form.
    EXPECT_EQ(fields_match(pattern_fields(*pattern), name_fields(c.name)), c.matches)
        << c.pattern << " vs " << c.name;
}

// A star fills the rest of its field and what follows it there is ignored, so AB*XYZ matches
// ABCDEF. A star at the end of a pattern without a dot covers the extension too, whereas "*." asks
// for an empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, DosWildcards,
    ::testing::Values(MatchCase{"*.*", "README.TXT", true}, MatchCase{"*.*", "README", true},
                      MatchCase{"*", "README.TXT", true}, MatchCase{"*.TXT", "A.TXT", true},
                      MatchCase{"*.TXT", "A.TX", false}, MatchCase{"?.TXT", "AB.TXT", false},
                      MatchCase{"A?C.*", "ABC.D", true}, MatchCase{"A?C.*", "AC.D", false},
                      MatchCase{"AB*XYZ.T*", "ABCDEF.TMP", true},
                      MatchCase{"README", "README.TXT", false}, MatchCase{"README", "README", true},
                      MatchCase{"*.", "README", true}, MatchCase{"*.", "README.TXT", false},
                      MatchCase{"R*", "README.TXT", true},
                      MatchCase{"????????.???", "ABCDEFGH.IJK", true}));

}  // namespace
}  // namespace platform
