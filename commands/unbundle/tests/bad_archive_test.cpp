// Damaged and cut archives: a clear message, nothing written from the damaged member, no
// totals, exit code 1; members before the damage are listed or extracted as usual.
#include <filesystem>
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

// One damaged archive with the exact message it must give; `what` only labels a failed
// expectation.
struct DamageCase {
    const char* what;
    std::string archive;
    std::string error;
};

// Both the extraction and the listing test run over the same cases. Each archive starts with the
// intact good.txt, so both can check that a member in front of the damage is still handled.
class UnbundleBadArchiveTest : public UnbundleTest {
  protected:
    // `next` stands behind the describing headers that are refused. The reader gives up at such a
    // header, so NEXT.TXT must not turn up on the drive.
    std::vector<DamageCase> damage_cases() const {
        std::string good = tar_member({"good.txt", "fine"});
        std::string long_member = tar_member({"long.txt", std::string(1000, 'l')});
        std::string next = tar_member({"next.txt", "never written"});
        // The first case keeps the 512-byte header and 600 of the 1000 data bytes. Octal 77777777
        // claims 16777215 bytes, far more than the file holds, while "12x" stops at a character
        // that is neither a digit, a NUL nor white space and gives -1. A header of 0xFF also gives
        // -1, as 0xFF is not the 0x80 mark of a base-256 size. The two orphan cases differ in
        // their end: one has an end mark, the other just stops, and read_header returns 0 for
        // both.
        return {
            {"cut inside the data", good + long_member.substr(0, 512 + 600),
             "Damaged archive: it ends inside long.txt"},
            {"size beyond the end",
             good +
                 tar_member(
                     with_size_field({"big.txt", "tiny"}, std::string("77777777\0\0\0\0", 12))) +
                 tar_end(),
             "Damaged archive: it ends inside big.txt"},
            {"size not octal",
             good +
                 tar_member(
                     with_size_field({"odd.txt", "x"}, std::string("12x\0\0\0\0\0\0\0\0\0", 12))) +
                 tar_end(),
             "Damaged archive: no readable size for odd.txt"},
            {"header of 0xFF", good + std::string(512, '\xFF') + tar_end(),
             "Damaged archive: no readable size for " + std::string(100, '\xFF')},
            {"cut inside a header", good + tar_header({"next.txt"}).substr(0, 300),
             "Damaged archive: it ends inside a member header"},
            {"long name beyond 64 KiB",
             good + tar_member({"././@LongLink", std::string(70000, 'n'), 'L'}) + next + tar_end(),
             "Damaged archive: a header of 70000 bytes, more than 65536, in ././@LongLink"},
            {"long name beyond 4095 bytes",
             good + tar_member(long_name_entry(std::string(5000, 'n'))) + next + tar_end(),
             "Damaged archive: a name longer than 4095 bytes in ././@LongLink"},
            {"extended record with a bad length",
             good + tar_member({"PaxHeaders/next", "99 path=x\n", 'x'}) + next + tar_end(),
             "Damaged archive: a bad extended header record in PaxHeaders/next"},
            {"extended header cut inside its data",
             good + tar_member(extended_entry({{"path", std::string(200, 'p')}})).substr(0, 600),
             "Damaged archive: it ends inside PaxHeaders/member"},
            {"long name with no member after it",
             good + tar_member(long_name_entry("orphan.txt")) + tar_end(),
             "Damaged archive: it ends after the long name or extended header of a member"},
            {"extended header at the end of the file",
             good + tar_member(extended_entry({{"path", "orphan.txt"}})),
             "Damaged archive: it ends after the long name or extended header of a member"},
        };
    }
};

TEST_F(UnbundleBadArchiveTest, DamageStopsTheExtractionWithAMessage) {
    work_in("WORK");
    for (const DamageCase& c : damage_cases()) {
        put_file("WORK/BAD.TAR", c.archive);
        // The transcript and the error list grow over the whole loop, so each case looks only at
        // what its own run added.
        size_t shown_before = console.transcript().size();
        size_t errors_before = console.errors().size();
        EXPECT_EQ(run("unbundle bad.tar"), 1) << c.what;
        // Exactly one new error is wanted, and an ASSERT stops the test here, since back() below
        // needs a list that is not empty.
        ASSERT_EQ(console.errors().size(), errors_before + 1) << c.what;
        EXPECT_EQ(console.errors().back(), c.error) << c.what;
        // The whole drive is compared, so even an empty or partial file left by the damaged member
        // fails the case.
        EXPECT_EQ(drive_contents(),
                  (std::vector<std::string>{"WORK/", "WORK/BAD.TAR", "WORK/GOOD.TXT"}))
            << c.what;
        EXPECT_EQ(console.transcript().find("unpacked", shown_before), std::string::npos) << c.what;
        // Without this the next run would find GOOD.TXT in place and ask whether to overwrite it.
        std::filesystem::remove(drive_c() / "WORK/GOOD.TXT");
    }
}

// Listing writes no files, so nothing has to be removed between the cases.
TEST_F(UnbundleBadArchiveTest, DamageEndsTheListingWithAMessage) {
    for (const DamageCase& c : damage_cases()) {
        put_file("BAD.TAR", c.archive);
        size_t shown_before = console.transcript().size();
        EXPECT_EQ(run("unbundle /d bad.tar"), 1) << c.what;
        EXPECT_EQ(console.errors().back(), c.error) << c.what;
        // Cut to this run's text, because the good.txt line of an earlier case would otherwise
        // satisfy the check.
        std::string shown = console.transcript().substr(shown_before);
        EXPECT_NE(shown.find("{8}good.txt\n"), std::string::npos) << c.what;
        // The totals line holds "file(s)", so its absence shows that the listing broke off before
        // the totals.
        EXPECT_EQ(shown.find("file(s)"), std::string::npos) << c.what;
    }
}

TEST_F(UnbundleBadArchiveTest, AnUnreadableSizeIsListedAsMinusOne) {
    // Twelve blanks use up the whole field before any digit, so read_octal fails and the size
    // becomes -1.
    put_file("BAD.TAR", tar_member(with_size_field({"odd.txt"}, std::string(12, ' '))) + tar_end());
    run("unbundle /d bad.tar");
    EXPECT_NE(console.transcript().find(" {2}ODD     .TXT {4}       -1 {5} 1.Jan.70"),
              std::string::npos)
        << console.transcript();
}

// Skipped members do not end the extraction: kept.txt comes last and must still be written, while
// the exit code is 1. The deep working folder uses up most of the path length, so even short
// member names can go over the limit.
TEST_F(UnbundleBadArchiveTest, MembersWithoutAUsablePathAreSkipped) {
    // The 30 folders and the file name make 178 characters, more than the 100-byte name field
    // holds, so the name travels in a long-name header. The message must show it in full and not
    // the "dir0/dir1" of the member's own header.
    std::string many_folders;
    for (int i = 0; i < 30; ++i) {
        many_folders += "dir" + std::to_string(i) + "/";
    }
    many_folders += "file.txt";
    work_in("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE");
    put_file("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/X.TAR",
             tar_member({"averylongdir/anotherlongdir/yetanotherdir/file.txt", "deep"}) +
                 tar_member(long_name_entry(many_folders)) + tar_member({"dir0/dir1", "deeper"}) +
                 tar_member({"..", "dots"}) + tar_member({"ffffffff/gggggggg/hh/x", "folder"}) +
                 tar_member({"kept.txt", "kept"}) + tar_end());
    EXPECT_EQ(run("unbundle x.tar"), 1);
    // The list is compared whole, so the messages must come in archive order with no others
    // between them. The name ".." is refused for another reason than length: that component is
    // dropped, which leaves nothing to name a file.
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Member skipped, its path is too long: "
                                        "averylongdir/anotherlongdir/yetanotherdir/file.txt",
                                        "Member skipped, its path is too long: " + many_folders,
                                        "Member skipped, it has no file name: ..",
                                        // 71 characters, but a folder part of 66.
                                        "Member skipped, its path is too long: "
                                        "ffffffff/gggggggg/hh/x"}));
    EXPECT_EQ(file_text("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/KEPT.TXT"), "kept");
    EXPECT_NE(console.transcript().find("{4}     1 {7}file(s) unpacked"), std::string::npos);
}

}  // namespace
}  // namespace unbundle_testing
