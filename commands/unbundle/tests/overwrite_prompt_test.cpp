/*
 * Runs the unbundle command on archives whose members meet files already on drive C:, and checks
 * the exit code, the files left behind and the console text for the possible answers. SetUp gives
 * each test a one-member archive and an older file of the same name; tests that need other members
 * write their own BOX.TAR over it. Keys, typed lines and host reactions are scripted on the
 * console before a run, so they must be set before run() is called.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hostlink/wire.h"
#include "unbundle_fixture.h"

namespace unbundle_testing {
namespace {

constexpr int16_t CTRL_C = 3;
constexpr int16_t NO_KEY = -1;

struct PromptCase {
    const char* what;
    int16_t key;
    // An empty optional is a line the user cancelled, while an empty string is a line entered with
    // nothing in it; both end the extraction.
    std::vector<std::optional<std::string>> lines;
    // Typed text on the left, the text the host hands back for it on the right.
    std::map<std::string, std::string> adjustments;
    std::map<std::string, std::string> files_after;  // host path below WORK: content
    // Whether the closing "file(s) unpacked" line appears. A cancelled run lacks it, though its
    // exit code is 0 as well.
    bool finished;
};

class UnbundlePromptTest : public UnbundleTest {
  protected:
    void SetUp() override {
        work_in("WORK");
        put_file("WORK/BOX.TAR", tar_member({"a.txt", "new"}) + tar_end());
        put_file("WORK/A.TXT", "old");
        std::filesystem::create_directories(drive_c() / "WORK/SUB");
    }
};

TEST_F(UnbundlePromptTest, AnExistingFileIsReplacedRenamedOrKeptAsAnswered) {
    const PromptCase cases[] = {
        {"yes", 'y', {}, {}, {{"A.TXT", "new"}}, true},
        {"capital yes", 'Y', {}, {}, {{"A.TXT", "new"}}, true},
        {"no, new name", 'n', {"b.txt"}, {}, {{"A.TXT", "old"}, {"B.TXT", "new"}}, true},
        {"other key, new name", 'x', {"c.txt"}, {}, {{"A.TXT", "old"}, {"C.TXT", "new"}}, true},
        {"name with a backslash is a path",
         'n',
         {"sub\\d.txt"},
         {},
         {{"A.TXT", "old"}, {"SUB/D.TXT", "new"}},
         true},
        {"typed name as the host adjusts it",
         'n',
         {" e.txt "},
         {{" e.txt ", "e.txt"}},
         {{"A.TXT", "old"}, {"E.TXT", "new"}},
         true},
        {"empty line", 'n', {""}, {}, {{"A.TXT", "old"}}, false},
        {"line cancelled", 'n', {std::nullopt}, {}, {{"A.TXT", "old"}}, false},
        {"adjusted to nothing", 'n', {"  "}, {{"  ", ""}}, {{"A.TXT", "old"}}, false},
        {"ctrl+c", CTRL_C, {}, {}, {{"A.TXT", "old"}}, false},
        {"no key", NO_KEY, {}, {}, {{"A.TXT", "old"}}, false},
    };
    for (const PromptCase& c : cases) {
        // The previous case replaced or removed A.TXT, so it is put back to make the prompt appear
        // again.
        put_file("WORK/A.TXT", "old");
        // The transcript keeps growing over the runs; only what is added after this point belongs
        // to the current case.
        size_t shown_before = console.transcript().size();
        console.keys = {c.key};
        console.lines.assign(c.lines.begin(), c.lines.end());
        console.adjustments = c.adjustments;
        EXPECT_EQ(run("unbundle box.tar"), 0) << c.what;
        for (const auto& [name, content] : c.files_after) {
            EXPECT_EQ(file_text("WORK/" + name), content) << c.what << ": " << name;
            // Removing the checked files keeps a result of one case from satisfying or disturbing
            // the next.
            std::filesystem::remove(drive_c() / "WORK" / name);
        }
        std::string shown = console.transcript().substr(shown_before);
        // Searching backwards from position 0 can match only at the very start, so nothing may be
        // shown before the prompt. The 3 is the size of "new", the incoming member, not of the
        // file on disk.
        EXPECT_EQ(shown.rfind("{2}A       .TXT {4}        3{8} {7}Overwrite (Y/N/A)?", 0), 0)
            << c.what << ": " << shown;
        // Any key but these leads to the name prompt, as 'x' shows. The table has no 'a' case; one
        // would need its own exclusion here.
        bool renamed = c.key != 'y' && c.key != 'Y' && c.key != CTRL_C && c.key != NO_KEY;
        EXPECT_EQ(shown.find("\n{8}Enter new file name: ") != std::string::npos, renamed) << c.what;
        EXPECT_EQ(shown.find("file(s) unpacked") != std::string::npos, c.finished) << c.what;
    }
    EXPECT_TRUE(console.errors().empty());
}

TEST_F(UnbundlePromptTest, AllReplacesLaterFilesWithoutAsking) {
    put_file("WORK/BOX.TAR",
             tar_member({"a.txt", "new a"}) + tar_member({"b.txt", "new b"}) + tar_end());
    put_file("WORK/B.TXT", "old b");
    // A single key is scripted for two existing files. The exact transcript below shows the
    // question after A.TXT only.
    console.keys = {'a'};
    EXPECT_EQ(run("unbundle box.tar"), 0);
    EXPECT_EQ(file_text("WORK/A.TXT"), "new a");
    EXPECT_EQ(file_text("WORK/B.TXT"), "new b");
    EXPECT_EQ(console.transcript(),
              "{2}A       .TXT {4}        5{8} {7}Overwrite (Y/N/A)?\n"
              "{2}B       .TXT {4}        5{8}\n"
              "{4}     2 {7}file(s) unpacked in {2}C:\\WORK\n");
}

TEST_F(UnbundlePromptTest, AFileThatCannotBeReplacedStopsTheExtraction) {
    std::filesystem::permissions(drive_c() / "WORK/A.TXT", std::filesystem::perms::owner_read);
    // The user agrees to the replacement, so the failure comes from creating the file and not from
    // the answer.
    console.keys = {'y'};
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(console.errors(), (std::vector<std::string>{"Unable to create file"}));
    EXPECT_EQ(file_text("WORK/A.TXT"), "old");
    EXPECT_EQ(console.transcript().find("unpacked"), std::string::npos);
}

TEST_F(UnbundlePromptTest, TheArchiveBeingReadIsNeverReplaced) {
    put_file("WORK/BOX.TAR", tar_member({"a.txt", "new"}) + tar_member({"box.tar", "tiny"}) +
                                 tar_member({"b.txt", "b"}) + tar_end());
    std::string archive = file_text("WORK/BOX.TAR");
    // Answering A at a.txt also covers box.tar, so no further question protects the archive; the
    // command itself has to refuse.
    console.keys = {'a'};
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(console.errors(),
              (std::vector<std::string>{"Unable to replace the archive being read"}));
    // Compared inside EXPECT_TRUE so that a failure does not print the whole archive.
    EXPECT_TRUE(file_text("WORK/BOX.TAR") == archive);

    console.keys = {'n'};
    // The same file reached through the parent folder and in lower case: the refusal must not
    // depend on how the path is spelled.
    console.lines = {"..\\work\\box.tar"};
    EXPECT_EQ(run("unbundle box.tar"), 1);
    EXPECT_EQ(console.errors().back(), "Unable to replace the archive being read");
    EXPECT_TRUE(file_text("WORK/BOX.TAR") == archive);
}

TEST_F(UnbundlePromptTest, TheHostEndingTheCommandStopsTheExtraction) {
    put_file("WORK/BOX.TAR", tar_member({"x.txt", std::string(5000, 'x')}) + tar_end());
    console.triggers = {{REQ_PROGRESS_STEP, 2, velora_host::Reaction::Terminate}};
    EXPECT_EQ(run("unbundle box.tar"), 3);
    // Of the 5000 bytes the first 4096 were written before the host ended the command; the partial
    // file stays, without the other 904.
    EXPECT_EQ(file_text("WORK/X.TXT"), std::string(4096, 'x'));
    EXPECT_EQ(console.transcript().find("unpacked"), std::string::npos);
}

}  // namespace
}  // namespace unbundle_testing
