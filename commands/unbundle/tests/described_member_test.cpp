// Members whose name, link target or size comes from a long-name header, an extended header or a
// ustar prefix: listed and extracted under their full names, the describing headers themselves
// never shown, counted or written.
#include <string>
#include <vector>

#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

// This name has 131 characters (7 + 120 + 4), more than the 100 bytes of a tar name field, so it
// needs a describing header. Its 8.3 form is NNNNNNNN.TXT.
const std::string LONG_FILE_NAME = "folder/" + std::string(120, 'n') + ".txt";
const std::string LONG_LINK_TARGET = std::string(120, 't');
const std::string PAX_NAME = "pax/" + std::string(110, 'p') + ".dat";

class UnbundleDescribedMemberTest : public UnbundleTest {
  protected:
    // Builds one archive in which a describing header stands directly before the member it
    // describes, since it applies to the next member. Those members carry a short name in their
    // own header, which must give way to the full one. The ustar prefix is the exception: it sits
    // in the member's own header. The global header at the end has no member after it, so it must
    // leave no trace in the listing or on the drive.
    static std::string described_members() {
        return tar_member(long_name_entry(LONG_FILE_NAME)) +
               tar_member({"folder/nnnnnnnnnnnnnn", "named long"}) +
               tar_member(long_name_entry(LONG_LINK_TARGET, 'K')) +
               tar_member({"link", "", '2', 0, "tttttttt"}) +
               tar_member(extended_entry({{"path", PAX_NAME}, {"mtime", "94651200.5"}})) +
               tar_member({"PaxHeaders/cut", "pax data"}) +
               tar_member(with_prefix({"name.txt", "prefixed"}, "ustar")) +
               tar_member(extended_entry({{"comment", "made by hand"}}, 'g')) + tar_end();
    }
};

TEST_F(UnbundleDescribedMemberTest, ListsEachMemberOnceUnderItsFullName) {
    put_file("D.TAR", described_members());
    EXPECT_EQ(run("unbundle /d d.tar"), 0);
    // The four files add up to 10 + 0 + 8 + 8 = 26 bytes; the data of the describing headers is
    // left out of both totals. The date of PPPPPPPP.DAT stays 1.Jan.70 although its extended
    // header gives an mtime in 1972, so that record has no effect here.
    EXPECT_EQ(console.transcript(),
              "    {7}Directory of {2}C:\\D.TAR\n\n"
              " {2}NNNNNNNN.TXT {4}       10 {5} 1.Jan.70 {6} 0:00 {8}" +
                  LONG_FILE_NAME +
                  "\n"
                  " {2}LINK    .    {4}        0 {5} 1.Jan.70 {6} 0:00 {8}link -> " +
                  LONG_LINK_TARGET +
                  "\n"
                  " {2}PPPPPPPP.DAT {4}        8 {5} 1.Jan.70 {6} 0:00 {8}" +
                  PAX_NAME +
                  "\n"
                  " {2}NAME    .TXT {4}        8 {5} 1.Jan.70 {6} 0:00 {8}ustar/name.txt\n"
                  "{8}     4 file(s)        26 bytes\n     0 dir(s)\n");
    EXPECT_TRUE(console.errors().empty());
}

TEST_F(UnbundleDescribedMemberTest, ExtractsEachMemberOnceUnderItsFullName) {
    work_in("WORK");
    put_file("WORK/D.TAR", described_members());
    EXPECT_EQ(run("unbundle d.tar"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.transcript();
    // FOLDER, PAX and USTAR have no directory member of their own; they come from the parents in
    // the full names. A describing header treated as a file would add an entry to this exact list.
    EXPECT_EQ(drive_contents(),
              (std::vector<std::string>{
                  "WORK/", "WORK/D.TAR", "WORK/FOLDER/", "WORK/FOLDER/NNNNNNNN.TXT", "WORK/LINK",
                  "WORK/PAX/", "WORK/PAX/PPPPPPPP.DAT", "WORK/USTAR/", "WORK/USTAR/NAME.TXT"}));
    EXPECT_EQ(file_text("WORK/FOLDER/NNNNNNNN.TXT"), "named long");
    EXPECT_EQ(file_text("WORK/PAX/PPPPPPPP.DAT"), "pax data");
    EXPECT_EQ(file_text("WORK/USTAR/NAME.TXT"), "prefixed");
    EXPECT_NE(console.transcript().find("{4}     4 {7}file(s) unpacked"), std::string::npos);
}

// The archive has 512 + 512 bytes for the long-name header and its padded data, 512 + 1024 for the
// member, and 1024 for the end blocks: 3584. The steps add up to 2560, because the end blocks give
// none.
TEST_F(UnbundleDescribedMemberTest, ProgressStepsOverTheDescribingHeaders) {
    put_file("P.TAR", tar_member(long_name_entry(LONG_FILE_NAME)) +
                          tar_member({"folder/nnnnnnnnnnnnnn", std::string(513, 'a')}) + tar_end());
    run("unbundle /d p.tar");
    // The long name is stored with a closing NUL: 131 + 1 = 132 bytes, followed by 380 bytes of
    // padding up to the block of 512.
    size_t stored = LONG_FILE_NAME.size() + 1;
    EXPECT_EQ(console.progress(),
              (std::vector<std::string>{"start 3584", "step 512", "step " + std::to_string(stored),
                                        "step " + std::to_string(512 - stored), "step 512",
                                        "step 1024", "end", "end"}));
}

// The size field says 0 while 600 bytes of data follow. If the field won, BIG.DAT would be empty
// and the next header would be looked for inside the "b" bytes. With 600 the walk passes 1024
// bytes, data and padding, and finds after.txt.
TEST_F(UnbundleDescribedMemberTest, AnExtendedSizeGoesBeforeTheSizeField) {
    work_in("WORK");
    put_file("WORK/S.TAR", tar_member(extended_entry({{"size", "600"}})) +
                               tar_member(with_size_field({"big.dat", std::string(600, 'b')},
                                                          std::string("00000000000\0", 12))) +
                               tar_member({"after.txt", "after"}) + tar_end());
    EXPECT_EQ(run("unbundle s.tar"), 0);
    EXPECT_EQ(file_text("WORK/BIG.DAT"), std::string(600, 'b'));
    EXPECT_EQ(file_text("WORK/AFTER.TXT"), "after");
}

}  // namespace
}  // namespace unbundle_testing
