/*
 * Runs INSTALL's copying phase against host folders that stand for disks and checks what lands on
 * C:, which boxes appeared and how the run ended. A test writes the script and the disk files,
 * queues the user's steps in the order they will be needed, and then calls start(), which carries
 * them out. Variables captured by reference in the steps are filled during start() and checked
 * after it. Dialogs are recognised by a control id they hold: 200 the target dialog, 11 the disk
 * prompt, 4 the error box, 401 the progress dialog.
 */
#include "install_fixture.h"

namespace install::testing {
namespace {

class InstallCopyTest : public InstallTest {
  protected:
    // BASIC_SCRIPT already names the appfiles section in its copy list, so these lines become the
    // files to copy. Each is "disk:name", with an optional quoted description after a comma.
    void files(const std::string& lines) {
        script(std::string(BASIC_SCRIPT) + "[appfiles]\r\n" + lines);
    }
    fs::path installed(const std::string& name) { return drive_c() / "VELORA" / name; }
    // Null when no progress dialog is visible, which the test of a confirmed exit relies on.
    static HWND progress() { return dialog_with(401); }
};

TEST_F(InstallCopyTest, ExpandsCompressedFilesUnderTheirRecordedNameAndCopiesPlainOnes) {
    files("1:VELORA.EX_, \"the shell\"\r\n1:README.TXT\r\n");
    std::string program(5000, 'v');
    // The 'E' is recorded in the compressed file as the character that "_" replaced, so VELORA.EX_
    // should arrive as VELORA.EXE.
    put_compressed(disk(1) / "VELORA.EX_", program, 'E');
    put(disk(1) / "README.TXT", "read me\r\n");
    accept_target();
    user().answer(IDOK);
    start();
    EXPECT_EQ(read(installed("VELORA.EXE")), program);
    EXPECT_EQ(read(installed("README.TXT")), "read me\r\n");
    // The packed name must not appear beside the expanded file.
    EXPECT_FALSE(fs::exists(installed("VELORA.EX_")));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Application installation complete."});
    EXPECT_EQ(result(), 1);
}

TEST_F(InstallCopyTest, ReplacesAReadOnlyFileThatIsInTheWay) {
    files("1:README.TXT\r\n");
    put(disk(1) / "README.TXT", "new");
    // The old file has to be written before its write permission is taken away on the next line.
    // Both contents are three bytes long, so only the text tells old from new.
    put(installed("README.TXT"), "old");
    fs::permissions(installed("README.TXT"), fs::perms::owner_read);
    accept_target();
    user().answer(IDOK);
    start();
    EXPECT_EQ(read(installed("README.TXT")), "new");
}

TEST_F(InstallCopyTest, CopiesDiskOneFirstThenAsksForDiskTwoOnceWhileTheDiskIsSwapped) {
    // Disk 2 is listed first and the disks alternate, so copying in script order would fail the
    // checks below.
    files("2:TWO_A.TXT\r\n1:ONE_A.TXT\r\n2:TWO_B.TXT\r\n1:ONE_B.TXT\r\n");
    put(disk(1) / "ONE_A.TXT", "1a");
    put(disk(1) / "ONE_B.TXT", "1b");
    put(disk(2) / "TWO_A.TXT", "2a");
    put(disk(2) / "TWO_B.TXT", "2b");
    accept_target();
    std::vector<std::string> installed_at_prompt;
    // Only one prompt step is queued, although two files come from disk 2.
    user().when("the disk prompt is up", [] { return static_cast<bool>(dialog_with(11)); });
    user().perform("swap disk 2 in and answer the prompt", [&] {
        HWND prompt = dialog_with(11);
        // TWO_A.TXT is in the list to show that it is not there yet; the files found are compared
        // after the run.
        for (const char* name : {"ONE_A.TXT", "ONE_B.TXT", "TWO_A.TXT"}) {
            if (fs::exists(installed(name))) {
                installed_at_prompt.push_back(name);
            }
        }
        EXPECT_EQ(item_text(prompt, 12), "Velora Disk 2");
        EXPECT_EQ(item_text(prompt, 11), "A:\\") << "where the file was looked for";
        // The disk must be in the drive before the answer is posted, because the file is looked
        // for again after OK.
        dos().insert_media('A', disk(2));
        // Posted rather than sent, so the step returns and the dialog handles the command in its
        // own message loop.
        PostMessage(prompt, WM_COMMAND, IDOK, 0);
        return true;
    });
    user().answer(IDOK);
    start();
    EXPECT_EQ(installed_at_prompt, (std::vector<std::string>{"ONE_A.TXT", "ONE_B.TXT"}));
    for (const char* name : {"ONE_A.TXT", "ONE_B.TXT", "TWO_A.TXT", "TWO_B.TXT"}) {
        EXPECT_TRUE(fs::exists(installed(name))) << name;
    }
    EXPECT_EQ(read(installed("TWO_B.TXT")), "2b");
    EXPECT_EQ(user().faults(), std::vector<std::string>{});
    EXPECT_EQ(result(), 1);
}

TEST_F(InstallCopyTest, AnEmptyDriveAsksForTheDiskAgainWithoutACriticalErrorQuestion) {
    // Disk 1 is in A: at the start and has no TWO.TXT, so the first prompt comes at once.
    files("2:TWO.TXT\r\n");
    put(disk(2) / "TWO.TXT", "2");
    accept_target();
    int prompts = 0;
    user().when("the disk prompt is up", [] { return static_cast<bool>(dialog_with(11)); });
    user().perform("take the disk out and answer OK", [&] {
        ++prompts;
        dos().eject_media('A');
        PostMessage(dialog_with(11), WM_COMMAND, IDOK, 0);
        return true;
    });
    user().when("the prompt is up again", [] { return static_cast<bool>(dialog_with(11)); });
    user().perform("put disk 2 in and answer OK", [&] {
        ++prompts;
        dos().insert_media('A', disk(2));
        PostMessage(dialog_with(11), WM_COMMAND, IDOK, 0);
        return true;
    });
    user().answer(IDOK);
    start();
    // Counts the steps that ran, which shows that OK with an empty drive led to a second prompt
    // and not to an error box.
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(read(installed("TWO.TXT")), "2");
    EXPECT_TRUE(dos().critical_errors().empty()) << "critical errors fail at once while copying";
    EXPECT_EQ(result(), 1);
}

TEST_F(InstallCopyTest, AMissingFileCancelledAtThePromptGoesToTheErrorBoxWhereIgnoreGoesOn) {
    // GONE.TXT is put on no disk. It comes first in the list, so HERE.TXT arriving proves that
    // copying went on after it.
    files("1:GONE.TXT\r\n1:HERE.TXT\r\n");
    put(disk(1) / "HERE.TXT", "here");
    accept_target();
    std::string error_text;
    user().when("the disk prompt is up", [] { return static_cast<bool>(dialog_with(11)); });
    user().perform("cancel it", [] {
        PostMessage(dialog_with(11), WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    user().when("the error box is up", [] { return static_cast<bool>(dialog_with(4)); });
    user().perform("ignore the error", [&] {
        HWND box = dialog_with(4);
        error_text = item_text(box, 4001);
        EXPECT_EQ(text_of(box), "File Copy Error");
        // Command 5 is the box's ignore choice; the tests that leave through this box post 3.
        PostMessage(box, WM_COMMAND, 5, 0);
        return true;
    });
    user().answer(IDOK);
    start();
    EXPECT_EQ(error_text, "File not found; unable to copy file\nA:\\GONE.TXT");
    EXPECT_EQ(read(installed("HERE.TXT")), "here");
    // An ignored file still counts as a completed run, with result 1.
    EXPECT_EQ(result(), 1);
}

TEST_F(InstallCopyTest, ALongDirectoryTypedIntoThePromptIsLookedInWithoutOverrunningAnything) {
    files("2:TWO.TXT\r\n");
    accept_target();
    // 123 characters in all. item_text can read 255, so a shorter text in the second prompt would
    // have been cut by INSTALL, not by the test.
    std::string typed = "A:\\" + std::string(120, 'D');
    std::string second_field;
    user().when("the disk prompt is up", [] { return static_cast<bool>(dialog_with(11)); });
    // No folder is made for that directory, so the file is not found there and the prompt has to
    // come back.
    user().perform("type a long directory", [typed] {
        HWND prompt = dialog_with(11);
        SetDlgItemText(prompt, 11, typed.c_str());
        PostMessage(prompt, WM_COMMAND, IDOK, 0);
        return true;
    });
    user().when("the prompt is up again", [] { return static_cast<bool>(dialog_with(11)); });
    user().perform("cancel it", [&] {
        second_field = item_text(dialog_with(11), 11);
        PostMessage(dialog_with(11), WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    user().when("the error box is up", [] { return static_cast<bool>(dialog_with(4)); });
    user().perform("exit", [] {
        PostMessage(dialog_with(4), WM_COMMAND, 3, 0);
        return true;
    });
    start();
    EXPECT_EQ(second_field, typed) << "the directory typed is where the file was looked for";
    EXPECT_EQ(user().faults(), std::vector<std::string>{});
    EXPECT_EQ(result(), 0);
}

TEST_F(InstallCopyTest, ADiskThatFillsGivesTheWriteErrorWithAdviceAndKeepsWhatWasInstalled) {
    files("1:FIRST.TXT\r\n1:BIG.DAT\r\n");
    put(disk(1) / "FIRST.TXT", "first");
    put(disk(1) / "BIG.DAT", std::string(60000, 'b'));
    // 100000 bytes are 50 clusters of 2000, enough for BIG.DAT's 60000 and for the script's
    // minspace of 10000. The target therefore passes the space test, and the failure comes from
    // the fault set on the next line, partway through BIG.DAT.
    target_free(100000);
    dos().faults().fill_disk_after('C', 30000);
    // 500 times 4 bytes make a cluster of 2000, and 20 free clusters make 40000 bytes, less than
    // BIG.DAT needs.
    platform::DriveSettings a{'A', platform::DriveType::Removable, disk(1), "DISK1",
                              platform::DiskGeometry{500, 4, 700, 20}};
    dos().add_drive(a);  // INSTALL's default drive, nearly full
    accept_target();
    std::string error_text;
    user().when("the error box is up", [] { return static_cast<bool>(dialog_with(4)); });
    user().perform("exit", [&] {
        HWND box = dialog_with(4);
        error_text = item_text(box, 4001);
        PostMessage(box, WM_COMMAND, 3, 0);
        return true;
    });
    start();
    EXPECT_EQ(error_text,
              "Write error; unable to copy file\nInsufficient disk space; exit Setup and delete "
              "one or more files to increase available disk space.\nC:\\VELORA\\BIG.DAT");
    EXPECT_EQ(read(installed("FIRST.TXT")), "first");
    EXPECT_FALSE(fs::exists(installed("BIG.DAT"))) << "no part of a file that did not fit";
    EXPECT_EQ(result(), 0);
    EXPECT_TRUE(boxes().empty()) << "no completion message";
}

TEST_F(InstallCopyTest, FilesMarkedWithAStarAreSkippedAndTheBarShowsThreeSeventhsAs42Percent) {
    // Seven lines are listed and the starred one counts among them: 3 * 100 / 7 is 42 in whole
    // numbers.
    files("1:A.TXT\r\n1:B.TXT\r\n1:*C.TXT\r\n1:D.TXT\r\n1:E.TXT\r\n1:F.TXT\r\n1:G.TXT\r\n");
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT", "G.TXT"}) {
        put(disk(1) / name, name);
    }
    accept_target();
    RECT bar_rect{};
    std::vector<COLORREF> row;
    // The bar is read inside this step, while copying is still under way; only the collected
    // pixels are checked after the run.
    user().when("D.TXT is installed", [this] { return fs::exists(installed("D.TXT")); });
    user().perform("look at the bar", [&] {
        HWND bar = GetDlgItem(progress(), 401);
        GetClientRect(bar, &bar_rect);
        HDC dc = GetDC(bar);
        for (int x = 0; x < bar_rect.right; ++x) {
            // Row 1 lies just inside the frame, so the colours are those of the bar's filling and
            // not of its top edge.
            row.push_back(GetPixel(dc, x, 1));
        }
        ReleaseDC(bar, dc);
        return true;
    });
    user().answer(IDOK);
    start();
    EXPECT_FALSE(fs::exists(installed("C.TXT")));
    ASSERT_FALSE(row.empty());
    int inner_right = bar_rect.right - 1;
    // In a bar 211 pixels wide, inner_right is 210 and split is 91: pixels 1 to 90 are blue and
    // white begins at 91. Multiplying before dividing keeps the fraction from being lost.
    size_t split = static_cast<size_t>(inner_right * 3 / 7 + 1);
    EXPECT_EQ(row[0], RGB(0, 0, 0)) << "the frame";
    EXPECT_EQ(row[1], RGB(0, 0, 255));
    EXPECT_EQ(row[split - 1], RGB(0, 0, 255)) << "filled up to the split";
    EXPECT_EQ(row[split], RGB(255, 255, 255)) << "empty from the split";
    // The last pixel is left out, as it belongs to the frame; the one before it must still be
    // empty.
    EXPECT_EQ(row[row.size() - 2], RGB(255, 255, 255));
    EXPECT_EQ(result(), 1);
}

TEST_F(InstallCopyTest, ADiskDirectoryBelowTheSourceRootIsFoundThereWithoutAPrompt) {
    std::string text = BASIC_SCRIPT;
    // Replaces only the five characters "2 = .", so the disk's name after the comma stays. Disk 2
    // is then the folder A:\DISK2, reachable with disk 1 still in the drive.
    text.replace(text.find("2 = ."), 5, "2 = .\\DISK2");
    script(text + "[appfiles]\r\n2:TWO.TXT\r\n1:ONE.TXT\r\n");
    put(disk(1) / "ONE.TXT", "1");
    put(disk(1) / "DISK2" / "TWO.TXT", "2");
    accept_target();
    user().answer(IDOK);
    start();
    EXPECT_EQ(read(installed("TWO.TXT")), "2");
    // The completion message is the only box, and no step is queued for a disk prompt.
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Application installation complete."});
}

TEST_F(InstallCopyTest, F3WhileCopyingAsksAndNoGoesOnWhereItWas) {
    files("1:A.TXT, \"file A\"\r\n1:B.TXT, \"file B\"\r\n1:C.TXT, \"file C\"\r\n");
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
        put(disk(1) / name, name);
    }
    accept_target();
    // Waiting for the first file makes sure the key arrives during copying, with files still to
    // come.
    user()
        .when("A.TXT is installed", [this] { return fs::exists(installed("A.TXT")); })
        .press(VK_F3);
    user().answer_box(1, IDNO);
    user().answer(IDOK);
    start();
    // An assertion, because the lines below index both boxes: the exit question first, then the
    // completion message.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].shown_caption, "Install Error");
    EXPECT_EQ(boxes()[1].text, "Application installation complete.");
    EXPECT_TRUE(fs::exists(installed("C.TXT")));
    EXPECT_EQ(user().faults(), std::vector<std::string>{});
}

TEST_F(InstallCopyTest, F3ConfirmedEndsTheRunWithoutGroupsOrCompletion) {
    files("1:A.TXT, \"file A\"\r\n1:B.TXT, \"file B\"\r\n");
    for (const char* name : {"A.TXT", "B.TXT"}) {
        put(disk(1) / name, name);
    }
    accept_target();
    user()
        .when("A.TXT is installed", [this] { return fs::exists(installed("A.TXT")); })
        .press(VK_F3);
    // No answer is queued for a completion message, since the exit question must be the only box.
    user().answer_box(1, IDYES);
    start();
    EXPECT_FALSE(fs::exists(installed("B.TXT")));
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_FALSE(progress());
    EXPECT_EQ(result(), 0);
}

TEST_F(InstallCopyTest, CancelInTheProgressDialogIsTheSameExitRequest) {
    files("1:A.TXT, \"file A\"\r\n1:B.TXT, \"file B\"\r\n");
    for (const char* name : {"A.TXT", "B.TXT"}) {
        put(disk(1) / name, name);
    }
    accept_target();
    user()
        .when("A.TXT is installed", [this] { return fs::exists(installed("A.TXT")); })
        .perform("click Cancel", [] {
            // The dialog is looked up when the step runs; it does not exist yet while the steps
            // are being queued.
            PostMessage(progress(), WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    user().answer_box(1, IDYES);
    start();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].shown_caption, "Install Error");
    EXPECT_FALSE(fs::exists(installed("B.TXT")));
    EXPECT_EQ(result(), 0);
}

}  // namespace
}  // namespace install::testing
