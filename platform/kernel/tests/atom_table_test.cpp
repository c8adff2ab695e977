/*
 * Checks the global atom calls against the session's AtomTable: matching of names, reference
 * counts, atoms that stand for numbers, length limits and sharing between tasks. The tests act
 * through the API as a program would, then use live_atoms() to see what the table really holds.
 * Two parameterized suites run a list of number spellings and a list of buffer sizes through the
 * same checks.
 */
#include <ostream>
#include <string>
#include <vector>

#include "kernel/atoms/atom_table.h"
#include "testing/session_fixture.h"
#include "win16/atom.h"

namespace platform {
namespace {

class AtomTableTest : public testing::SessionTest {
  protected:
    void SetUp() override { session(); }
    AtomTable& table() { return session().service<AtomTable>(); }

    static std::string name_of(ATOM atom) {
        // Room for the longest name, 255 characters, and its terminator. The string is built from
        // the returned length, so an atom without a name gives "".
        char buffer[300];
        UINT length = GlobalGetAtomName(atom, buffer, sizeof buffer);
        return std::string(buffer, length);
    }
};

TEST_F(AtomTableTest, NamesCompareCaseInsensitivelyAndKeepTheFirstSpelling) {
    ATOM atom = GlobalAddAtom("ProgMan");
    // Atoms for strings start at 0xC000; the values below stand for numbers.
    EXPECT_GE(atom, 0xC000);
    EXPECT_EQ(GlobalAddAtom("PROGMAN"), atom);
    EXPECT_EQ(GlobalFindAtom("progman"), atom);
    EXPECT_EQ(name_of(atom), "ProgMan");
    EXPECT_NE(GlobalAddAtom("PROGMAN2"), atom);
    EXPECT_EQ(GlobalFindAtom("unknown"), 0);
}

TEST_F(AtomTableTest, EveryAddNeedsItsDelete) {
    ATOM atom = GlobalAddAtom("PROGMAN");
    // Adding the name in another case counts as a second reference to the same atom, so the first
    // delete below must leave it findable.
    GlobalAddAtom("progman");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), atom);
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    EXPECT_EQ(name_of(atom), "");
    // A delete returns 0 on success and the atom itself on failure, here because the last
    // reference is already gone.
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);
    EXPECT_TRUE(table().live_atoms().empty());
}

TEST_F(AtomTableTest, ADeletedValueIsNotHandedOutAgainAtOnce) {
    ATOM first = GlobalAddAtom("first");
    GlobalDeleteAtom(first);
    // If the value came back at once, a task still holding the deleted atom would find "second"
    // under it.
    EXPECT_NE(GlobalAddAtom("second"), first);
}

struct IntegerAtomCase {
    std::string name;
    ATOM expected;  // 0: refused; 0xC000: stored as a string
};

void PrintTo(const IntegerAtomCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class IntegerAtomTest : public AtomTableTest,
                        public ::testing::WithParamInterface<IntegerAtomCase> {};

TEST_P(IntegerAtomTest, NumbersStandForThemselves) {
    ATOM atom = GlobalAddAtom(GetParam().name.c_str());
    // Which atom a string gets is not fixed, so only its range is checked, and that its text comes
    // back unchanged, with any '#'.
    if (GetParam().expected == 0xC000) {
        EXPECT_GE(atom, 0xC000);
        EXPECT_EQ(name_of(atom), GetParam().name);
        return;
    }
    EXPECT_EQ(atom, GetParam().expected);
    EXPECT_EQ(GlobalFindAtom(GetParam().name.c_str()), GetParam().expected);
    EXPECT_TRUE(table().live_atoms().empty());
}

// The largest number is 0xBFFF, or 49151; "#49152" would be 0xC000, where string atoms begin, so
// it is refused, as is zero. Leading zeros do not count. Text that is not '#' followed by digits
// alone is an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Names, IntegerAtomTest,
    ::testing::Values(IntegerAtomCase{"#123", 123}, IntegerAtomCase{"#0123", 123},
                      IntegerAtomCase{"#1", 1}, IntegerAtomCase{"#49151", 0xBFFF},
                      IntegerAtomCase{"#49152", 0}, IntegerAtomCase{"#0", 0},
                      IntegerAtomCase{"#99999999999", 0}, IntegerAtomCase{"#12a", 0xC000},
                      IntegerAtomCase{"#", 0xC000}, IntegerAtomCase{"123", 0xC000}));

TEST_F(AtomTableTest, IntegerAtomsAreNeverStored) {
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(42)), 42);
    EXPECT_EQ(GlobalFindAtom(MAKEINTATOM(42)), 42);
    // The number travels in the pointer itself, so a null pointer is the number 0 and is refused
    // like "#0".
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(0xC000)), 0);
    EXPECT_EQ(GlobalAddAtom(nullptr), 0);
    EXPECT_EQ(name_of(42), "#42");
    // Deleting a number atom succeeds though there is no reference to drop.
    EXPECT_EQ(GlobalDeleteAtom(42), 0);
    EXPECT_TRUE(table().live_atoms().empty());
}

TEST_F(AtomTableTest, NamesHoldOneTo255Characters) {
    std::string longest(255, 'x');
    ATOM atom = GlobalAddAtom(longest.c_str());
    EXPECT_NE(atom, 0);
    EXPECT_EQ(name_of(atom), longest);
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'y').c_str()), 0);
    EXPECT_EQ(GlobalAddAtom(""), 0);
}

struct NameCopyCase {
    int size;
    std::string copied;
};

void PrintTo(const NameCopyCase& c, std::ostream* out) {
    *out << "size " << c.size;
}

class NameCopyTest : public AtomTableTest, public ::testing::WithParamInterface<NameCopyCase> {};

// The size includes the terminator: 8 holds all seven letters of PROGMAN, 7 cuts it to PROGMA and
// 1 leaves only the terminator. With 0 or less nothing may be written, which the '?' filling
// shows.
TEST_P(NameCopyTest, CutsTheNameToTheBufferAndTerminatesIt) {
    ATOM atom = GlobalAddAtom("PROGMAN");
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), '?');
    UINT length = GlobalGetAtomName(atom, buffer, GetParam().size);
    EXPECT_EQ(length, GetParam().copied.size());
    if (GetParam().size > 0) {
        EXPECT_EQ(std::string(buffer), GetParam().copied);
    } else {
        EXPECT_EQ(buffer[0], '?');
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NameCopyTest,
                         ::testing::Values(NameCopyCase{16, "PROGMAN"}, NameCopyCase{8, "PROGMAN"},
                                           NameCopyCase{7, "PROGMA"}, NameCopyCase{4, "PRO"},
                                           NameCopyCase{1, ""}, NameCopyCase{0, ""},
                                           NameCopyCase{-1, ""}));

TEST_F(AtomTableTest, UnknownAtomGivesAnEmptyName) {
    // The old text proves that a failed call still writes an empty string.
    char buffer[8] = "garbage";
    EXPECT_EQ(GlobalGetAtomName(0xC123, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GlobalGetAtomName(0, buffer, sizeof buffer), 0u);
}

TEST_F(AtomTableTest, AtomsCrossTasksAndOutliveTheirCreator) {
    ATOM application = 0;
    scheduler().start({"server", [&application] {
                           application = GlobalAddAtom("PROGMAN");
                           GlobalAddAtom("PROGMAN");
                           GlobalAddAtom("Groups");
                           return 0;
                       }});
    // The server task has ended before the table is read, so whatever is still there does not
    // depend on its creator. It leaves two references to PROGMAN, which the client's two deletes
    // use up, and one to Groups.
    run_expecting(RunOutcome::AllExited);
    std::vector<AtomInfo> live = table().live_atoms();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].name, "PROGMAN");
    EXPECT_EQ(live[0].references, 2u);
    EXPECT_EQ(live[1].name, "Groups");

    scheduler().start({"client", [application] {
                           EXPECT_EQ(GlobalDeleteAtom(application), 0);
                           EXPECT_EQ(GlobalDeleteAtom(application), 0);
                           return 0;
                       }});
    run_expecting(RunOutcome::AllExited);
    ASSERT_EQ(table().live_atoms().size(), 1u);
    EXPECT_EQ(table().live_atoms()[0].name, "Groups");
}

}  // namespace
}  // namespace platform
