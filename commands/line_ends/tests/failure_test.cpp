// What a failing file costs: the converters stop at it, keep the files converted before it, and
// never lose the text of the file that failed, nor a file that is in the way of the temporary one.
#include <fstream>

#include "commands/line_ends/tests/line_ends_fixture.h"

namespace line_ends_testing {
namespace {

using platform::DosError;
using platform::FaultKind;

class StopAtFailingFileTest : public LineEndsTest {
  protected:
    StopAtFailingFileTest() {
        put_file("A.TXT", "a\n");
        put_file("B.TXT", std::string(5000, 'b') + "\n");
        put_file("C.TXT", "c\n");
    }

    // Converts the three files with the second one failing: two per-file lines, the one message,
    // no summary; the first file converted, the third untouched.
    void expect_stop_at_b(const std::string& error) {
        EXPECT_EQ(run("tocrlf *.txt"), 1);
        EXPECT_EQ(console.transcript(),
                  "{2}A       .TXT\n{2}B       .TXT\n{error: " + error + "}\n");
        EXPECT_EQ(console.errors(), Errors{error});
        EXPECT_EQ(file_text("A.TXT"), "a\r\n");
        EXPECT_EQ(file_text("C.TXT"), "c\n");
    }
    bool b_untouched() { return file_text("B.TXT") == std::string(5000, 'b') + "\n"; }
};

TEST_F(StopAtFailingFileTest, UnopenableFile) {
    faults().fail(FaultKind::Open, "C:\\B.TXT", DosError::AccessDenied);
    expect_stop_at_b("Path or file name not found");
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(files_on_c(), (Names{"A.TXT", "B.TXT", "C.TXT"}));
}

TEST_F(StopAtFailingFileTest, TemporaryFileCannotBeCreated) {
    faults().fail(FaultKind::Open, "C:\\TEMP.TMP", DosError::AccessDenied);
    EXPECT_EQ(run("tocrlf b.txt"), 1);
    EXPECT_EQ(console.errors(), Errors{"Unable to create file"});
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(files_on_c(), (Names{"A.TXT", "B.TXT", "C.TXT"}));
}

TEST_F(StopAtFailingFileTest, ReadErrorRemovesTheTemporaryFile) {
    faults().fail(FaultKind::Read, "C:\\B.TXT", DosError::ReadFault, 4500);
    expect_stop_at_b("Read error");
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(files_on_c(), (Names{"A.TXT", "B.TXT", "C.TXT"}));
}

TEST_F(StopAtFailingFileTest, FullDiskRemovesTheTemporaryFile) {
    faults().fill_disk_after('C', 3 + 5001);  // A's 3 bytes, then B's 5002 do not fit
    expect_stop_at_b("Insufficient disk space");
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(files_on_c(), (Names{"A.TXT", "B.TXT", "C.TXT"}));
}

TEST_F(StopAtFailingFileTest, UndeletableSourceKeepsTheConvertedTextInTheTemporaryFile) {
    console.mark_display_names = true;
    faults().fail(FaultKind::Delete, "C:\\B.TXT", DosError::AccessDenied);
    EXPECT_EQ(run("tocrlf b.txt"), 1);
    EXPECT_EQ(console.errors(),
              Errors{"Unable to replace <C:\\B.TXT>: it is unchanged, and the converted file is "
                     "<C:\\TEMP.TMP>"});
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(file_text("TEMP.TMP"), std::string(5000, 'b') + "\r\n");
}

// The source goes only by the rename that puts the converted file in its place, so a rename
// that fails leaves it whole under its name.
TEST_F(StopAtFailingFileTest, FailedRenameKeepsTheSourceAndTheConvertedTextInTheTemporaryFile) {
    console.mark_display_names = true;
    faults().fail(FaultKind::Rename, "C:\\TEMP.TMP", DosError::AccessDenied);
    EXPECT_EQ(run("tocrlf b.txt"), 1);
    EXPECT_EQ(console.errors(),
              Errors{"Unable to replace <C:\\B.TXT>: it is unchanged, and the converted file is "
                     "<C:\\TEMP.TMP>"});
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(file_text("TEMP.TMP"), std::string(5000, 'b') + "\r\n");
    EXPECT_EQ(files_on_c(), (Names{"A.TXT", "B.TXT", "C.TXT", "TEMP.TMP"}));
}

TEST_F(StopAtFailingFileTest, EndedByTheHostBetweenFilesLeavesNoTemporaryFile) {
    console.triggers = {{REQ_DISPLAY_NAME, 2, velora_host::Reaction::Terminate}};
    EXPECT_EQ(run("tocrlf *.txt"), 3);
    EXPECT_EQ(file_text("A.TXT"), "a\r\n");
    EXPECT_TRUE(b_untouched());
    EXPECT_EQ(files_on_c(), (Names{"A.TXT", "B.TXT", "C.TXT"}));
}

TEST_F(LineEndsTest, FilesInTheWayOfTheTemporaryFileSurvive) {
    struct Case {
        const char* converted;
        Names names;
    };
    const Case cases[] = {
        {"A.TXT", {"A.TXT", "TEMP.TMP"}},
        {"TEMP.TMP", {"A.TXT", "TEMP.TMP"}},
        {"TEMP.TMP", {"A.TXT", "TEMP.TMP", "TEMP1.TMP"}},
    };
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(drive_c())) {
            std::filesystem::remove(entry.path());
        }
        for (const std::string& name : c.names) {
            put_file(name, "keep\n");
        }
        EXPECT_EQ(run(std::string("tocrlf ") + c.converted), 0) << c.converted;
        EXPECT_EQ(files_on_c(), c.names) << c.converted;
        for (const std::string& name : c.names) {
            EXPECT_EQ(file_text(name), name == c.converted ? "keep\r\n" : "keep\n") << name;
        }
    }
    EXPECT_EQ(console.errors(), Errors{});
}

TEST_F(LineEndsTest, ANameWithoutFolderIsConvertedInTheCurrentDirectory) {
    put_file("NOTES.TXT", "n\n");
    for (const char* listed : {"NOTES.TXT", "C:NOTES.TXT"}) {
        console.answers[REQ_LISTED_FILE] = std::string(listed) + '\0';
        EXPECT_EQ(run("tocrlf notes.txt"), 0) << listed;
        EXPECT_EQ(files_on_c(), Names{"NOTES.TXT"}) << listed;
    }
    EXPECT_EQ(file_text("NOTES.TXT"), "n\r\n");
    EXPECT_EQ(console.errors(), Errors{});
}

// A sparse host file of 4.3 GB: more than a DOS file can hold, refused before any copying.
TEST_F(LineEndsTest, AFileBeyondWhatDosCanHoldIsRefusedAsTooLarge) {
    const uintmax_t size = 4'300'000'000;
    for (const char* program : {"tocrlf", "tolf"}) {
        { std::ofstream(drive_c() / "BIG.TXT", std::ios::binary) << "a\n"; }
        std::filesystem::resize_file(drive_c() / "BIG.TXT", size);
        EXPECT_EQ(run(std::string(program) + " big.txt"), 1) << program;
        EXPECT_EQ(console.errors().back(), "File too large: a DOS file cannot pass 4 GB")
            << program;
        EXPECT_EQ(std::filesystem::file_size(drive_c() / "BIG.TXT"), size) << program;
        EXPECT_EQ(files_on_c(), Names{"BIG.TXT"}) << program;
    }
}

}  // namespace
}  // namespace line_ends_testing
