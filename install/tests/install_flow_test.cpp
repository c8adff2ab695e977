/*
 * Checks INSTALL up to the point where copying would begin: the missing script, the target dialog
 * and its default directory, cancelling, and the free-space test. Where no step answers the target
 * dialog, start() returns with it still open, and the test can examine it or post to it directly.
 * Further steps are then queued and carried out with user().run().
 */
#include "install_fixture.h"

namespace install::testing {
namespace {

class InstallFlowTest : public InstallTest {};

// script() is not called, so disk 1 holds no appsetup.inf when INSTALL starts.
TEST_F(InstallFlowTest, WithoutItsScriptItSaysSoAndEnds) {
    user().answer(IDOK);
    start();
    EXPECT_EQ(box_texts(),
              std::vector<std::string>{"Cannot find the SETUP.INF file necessary to run Setup; "
                                       "check to ensure that the file is on the default path."});
    EXPECT_EQ(boxes()[0].shown_caption, "Setup Application");
    EXPECT_EQ(result(), 0);
}

TEST_F(InstallFlowTest, TheTargetDialogOffersTheDefaultDirectoryUnderTheScriptsCaption) {
    script(BASIC_SCRIPT);
    start();
    HWND dialog = dialog_with(200);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text_of(dialog), "Velora Setup") << "the dotted reference dialog.caption";
    EXPECT_EQ(item_text(dialog, 200), "C:\\VELORA");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 200));
    EXPECT_EQ(item_text(dialog, 105), "Click Continue to begin the installation.")
        << "a text ending in a full stop is no reference";
    RECT rect;
    GetWindowRect(dialog, &rect);
    // Centred across the screen, but with a third of the spare height above it: on a 640 by 480
    // screen a dialog of 300 by 180 stands at 170, 100.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 3);
}

TEST_F(InstallFlowTest, ALongDefaultDirectoryIsOfferedCutToTheFieldsSixtyFourCharacters) {
    std::string text = BASIC_SCRIPT;
    // 303 characters, far above the field's limit. item_text reads up to 255, so the cut at 64 is
    // not its doing.
    std::string long_directory = "C:\\" + std::string(300, 'V');
    text.replace(text.find("C:\\VELORA"), 9, long_directory);
    script(text);
    start();
    HWND dialog = dialog_with(200);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(item_text(dialog, 200), long_directory.substr(0, 64));
}

TEST_F(InstallFlowTest, CancelAsksFirstAndNoKeepsTheDialogWhileYesEndsTheRun) {
    script(BASIC_SCRIPT);
    start();
    HWND dialog = dialog_with(200);
    ASSERT_TRUE(dialog);
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    user().answer(IDNO);
    user().run();
    // The list of boxes must hold the question before its text, caption and style are read.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "Application installation is not yet complete.\nAre you sure you want to exit "
              "Install ?");
    EXPECT_EQ(boxes()[0].shown_caption, "Install Error");
    EXPECT_EQ(boxes()[0].style, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    EXPECT_TRUE(IsWindow(dialog));
    // The same dialog is cancelled a second time, which works only because No left it open.
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    user().answer(IDYES);
    user().run();
    // Leaving from the target dialog gives 1, unlike an exit during copying, which gives 0.
    EXPECT_EQ(result(), 1);
    EXPECT_FALSE(std::filesystem::exists(drive_c() / "VELORA"));
}

TEST_F(InstallFlowTest, TooLittleFreeSpaceSaysSoAndOffersTheDefaultAgain) {
    std::string text = BASIC_SCRIPT;
    text.replace(text.find("10000"), 5, "1500000");
    script(text);
    // 700 free clusters of 2000 bytes, 100000 bytes short of what the script now asks for.
    target_free(1400000);
    accept_target("C:\\ELSEWHERE");
    user().answer(IDOK);
    start();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Insufficent disk space on\nspecified destination drive.");
    EXPECT_EQ(boxes()[0].shown_caption, "Install Error");
    HWND dialog = dialog_with(200);
    ASSERT_TRUE(dialog) << "the target dialog again";
    // The directory typed before, C:\ELSEWHERE, is not kept.
    EXPECT_EQ(item_text(dialog, 200), "C:\\VELORA");
}

TEST_F(InstallFlowTest, ATargetWithoutADriveLetterFailsTheSpaceTest) {
    // The script asks for just 10000 bytes and no small disk is set up, so the missing drive
    // letter is what fails the test.
    script(BASIC_SCRIPT);
    accept_target("\\VELORA");
    user().answer(IDOK);
    start();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Insufficent disk space on\nspecified destination drive.");
}

}  // namespace
}  // namespace install::testing
