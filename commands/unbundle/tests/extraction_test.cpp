/*
 * Runs the unpacking command on small archives built in memory and compares what it leaves on the
 * drive with what it tells the console. A test puts an archive on the drive, runs the command,
 * then looks at the result code, the transcript, the errors or progress steps, and the files.
 * Failures come in two kinds: a member that cannot be created is reported and the next one still
 * unpacked, while a read or write fault ends the run. Both give result 1.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/dos/dos_machine.h"
#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

class UnbundleExtractionTest : public UnbundleTest {
  protected:
    // 5000 bytes take two chunks when copied, 4096 and 904, and then 120 bytes of padding to reach
    // 5120.
    std::string guide = patterned(5000);

    // Makes data in which misplaced blocks show up. i * 7 alone repeats after 256 bytes, so i /
    // 256 is added to shift each following block by one: offset 0 holds 0, offset 256 holds 1, and
    // offset 4096, where the second chunk starts, holds 16.
    static std::string patterned(size_t size) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(i * 7 + i / 256);
        }
        return bytes;
    }
};

// The folder docs/ is created but gets no line in the transcript and is not counted, so four
// members give "3 file(s)".
TEST_F(UnbundleExtractionTest, ExtractsEveryMemberAs83NamesInTheCurrentDirectory) {
    work_in("WORK");
    put_file("WORK/BOX.TAR",
             tar_member({"docs/", "", '5'}) + tar_member({"docs/user_guide.text", guide}) +
                 tar_member({"README", "hi\n"}) + tar_member({".profile", "set"}) + tar_end());
    // With this set, the transcript encloses display names in < and >, which shows that they went
    // out as names and not as plain text. Tests that leave it off expect the bare names.
    console.mark_display_names = true;
    EXPECT_EQ(run("unbundle box.tar"), 0);
    EXPECT_EQ(console.transcript(),
              "{2}<USER_GUI.TEX> {4}     5000{8}\n"
              "{2}<README  .   > {4}        3{8}\n"
              "{2}<_       .PRO> {4}        3{8}\n"
              "{4}     3 {7}file(s) unpacked in {2}<C:\\WORK>\n");
    EXPECT_EQ(drive_contents(),
              (std::vector<std::string>{"WORK/", "WORK/BOX.TAR", "WORK/DOCS/",
                                        "WORK/DOCS/USER_GUI.TEX", "WORK/README", "WORK/_.PRO"}));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 5000 bytes of binary data, as
    // EXPECT_EQ would.
    EXPECT_TRUE(file_text("WORK/DOCS/USER_GUI.TEX") == guide);
    EXPECT_EQ(file_text("WORK/README"), "hi\n");
}

// The total is 512 + 1024 for "a", 512 + 5120 for the guide, 512 for the folder and 1024 for the
// end blocks: 8704. Data and padding are separate steps: 513 + 511, then 4096 + 904 + 120. The
// listing steps over both at once instead.
TEST_F(UnbundleExtractionTest, ProgressStepsAreHeadersChunksAndPadding) {
    put_file("BOX.TAR", tar_member({"a", std::string(513, 'a')}) + tar_member({"guide", guide}) +
                            tar_member({"d/", "", '5'}) + tar_end());
    run("unbundle box.tar");
    EXPECT_EQ(
        console.progress(),
        (std::vector<std::string>{"start 8704", "step 512", "step 513", "step 511", "step 512",
                                  "step 4096", "step 904", "step 120", "step 512", "end", "end"}));
}

// A file that does not exist is never offered for overwriting: no key is scripted, so a prompt
// would fail the test.
TEST_F(UnbundleExtractionTest, CreatesOneMissingParentButNotTwoAndGoesOn) {
    put_file("BOX.TAR", tar_member({"new/file.txt", "one"}) +
                            tar_member({"deep/er/file.txt", "two"}) +
                            tar_member({"after.txt", "three"}) + tar_end());
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(file_text("NEW/FILE.TXT"), "one");
    EXPECT_EQ(file_text("AFTER.TXT"), "three");
    // Neither of the two missing folders may be left behind when the member is refused.
    EXPECT_FALSE(std::filesystem::exists(drive_c() / "DEEP"));
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{
                  "Unable to create file, its folder does not exist: deep/er/file.txt"}));
    // The name line appears before the file is created, so the refused member has one too. The
    // closing count leaves it out: 2, not 3.
    EXPECT_EQ(console.transcript(),
              "{2}FILE    .TXT {4}        3{8}\n"
              "{2}FILE    .TXT {4}        3{8}\n"
              "{error: Unable to create file, its folder does not exist: deep/er/file.txt}\n"
              "{2}AFTER   .TXT {4}        5{8}\n"
              "{4}     2 {7}file(s) unpacked in {2}C:\\\n");
}

// "python3-dev" (a link) next to the folder "python3-httplib2/": both are PYTHON3- in 8.3 form.
TEST_F(UnbundleExtractionTest, AFileWhoseNameAFolderHoldsIsReportedAndTheExtractionGoesOn) {
    // The folder has to come first, so that its 8.3 name is already taken when the link member is
    // to be written as a file.
    put_file("BOX.TAR", tar_member({"python3-httplib2/", "", '5'}) +
                            tar_member({"python3-dev", "", '2', 0, "python3"}) +
                            tar_member({"after.txt", "after"}) + tar_end());
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(
        console.errors(),
        (std::vector<std::string>{"Unable to create file, a folder has its name: python3-dev"}));
    EXPECT_TRUE(std::filesystem::is_directory(drive_c() / "PYTHON3-"));
    EXPECT_EQ(file_text("AFTER.TXT"), "after");
    EXPECT_NE(console.transcript().find("{4}     1 {7}file(s) unpacked"), std::string::npos);
}

TEST_F(UnbundleExtractionTest, LinkMembersBecomeFilesOfTheirSize) {
    put_file("BOX.TAR", tar_member({"target", "data"}) +
                            tar_member({"soft", "", '2', 0, "target"}) +
                            tar_member({"hard", "", '1', 0, "target"}) + tar_end());
    EXPECT_EQ(run("unbundle box.tar"), 0);
    for (const char* name : {"SOFT", "HARD"}) {
        // The symlink check has to stand by itself, because is_regular_file follows links and
        // would accept SOFT as a link to TARGET. The empty text below rules out a hard link, which
        // would read "data".
        EXPECT_FALSE(std::filesystem::is_symlink(drive_c() / name)) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(drive_c() / name)) << name;
        EXPECT_EQ(file_text(name), "") << name;
    }
}

TEST_F(UnbundleExtractionTest, ReadAndWriteFailuresStopTheExtraction) {
    put_file("BOX.TAR", tar_member({"guide", guide}) + tar_member({"next", "n"}) + tar_end());
    auto& faults = session().service<platform::DosMachine>().faults();
    // The guide's data starts at 512, behind its header. Its first chunk ends at 4608 and the
    // second at 5512, so a fault at 4700 hits the second chunk, and exactly 4096 bytes have been
    // written by then.
    faults.fail(platform::FaultKind::Read, "C:\\BOX.TAR", platform::DosError::ReadFault, 4700);
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(console.errors(), (std::vector<std::string>{"Read error"}));
    EXPECT_TRUE(file_text("GUIDE") == guide.substr(0, 4096)) << "what was written stays";

    faults.clear();
    // The limit of 1000 bytes is below the first chunk of 4096, so this run fails while writing
    // the guide and does not get to "next".
    faults.fill_disk_after('C', 1000);
    // GUIDE is still there from the first run, so this one asks before overwriting it and needs a
    // scripted key.
    console.keys = {'y'};
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(console.errors().back(), "Insuffient disk space");
    EXPECT_FALSE(std::filesystem::exists(drive_c() / "NEXT"));
    EXPECT_EQ(console.transcript().find("unpacked"), std::string::npos);
}

}  // namespace
}  // namespace unbundle_testing
