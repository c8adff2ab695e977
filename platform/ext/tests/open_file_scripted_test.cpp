/*
 * Checks GetOpenFileName as a program sees it, with the user's answers queued in advance instead
 * of typed into a window. A test queues choices or a cancel, then ask() runs the call in a task of
 * its own and copies out the results. The OpenFileDialogs service records each dialog with its
 * request and the refusals made, so tests can compare both what the program got and what the user
 * would have seen. Answers must be queued before ask(), which does not return until the task has
 * ended.
 */
#include <fstream>

#include "ext/commdlg/open_file_dialogs.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// Each filter is a label followed by its pattern, both ended by a NUL. The explicit NUL at the end
// and the literal's own terminator together form the empty string that closes the list.
constexpr char icon_filters[] =
    "Icon files\0*.exe;*.dll;*.ico\0Programs (*.exe)\0*.exe\0Libraries (*.dll)\0*.dll\0"
    "Icons (*.ico)\0*.ico\0All files\0*.*\0";
constexpr DWORD chooser_flags =
    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;

// Drive C: holds ICONS with a program, a library, an icon and a subfolder, and README.TXT at the
// root; each test asks for a file from a task of its own, as a program does.
class OpenFileScriptedTest : public UserTest {
  protected:
    // The host names are in lower case while the paths handed back to the program are in capitals,
    // so the tests also cover that mapping.
    void SetUp() override {
        std::filesystem::create_directories(drive_c() / "icons" / "sub");
        for (const char* name : {"icons/app.exe", "icons/lib.dll", "icons/pic.ico", "readme.txt"}) {
            std::ofstream(drive_c() / name) << "x";
        }
    }

    OpenFileDialogs& dialogs() { return session().service<OpenFileDialogs>(); }

    // Plain copies of the results, since the structure and buffer live inside the task's function
    // and are gone when the test looks.
    struct Outcome {
        BOOL result = FALSE;
        std::string buffer;
        DWORD error = 0;
        std::string directory_after;
        UINT file_offset = 0;
        UINT file_extension = 0;
        DWORD filter_index = 0;
    };

    // Runs GetOpenFileName in a task whose current directory is C:\, with `prepare` adjusting
    // the structure first.
    Outcome ask(DWORD flags, size_t buffer_size = 128,
                const std::function<void(OPENFILENAME&)>& prepare = {}) {
        Outcome outcome;
        task("chooser", [&] {
            // The buffer starts full of 'x', so a call that leaves it untouched is not mistaken
            // for one that empties it. The last byte is NUL so that reading it as a string stays
            // within bounds, and with a size of 1 that NUL is the whole buffer.
            std::vector<char> buffer(buffer_size, 'x');
            buffer.back() = '\0';
            OPENFILENAME ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.lpstrFilter = icon_filters;
            ofn.nFilterIndex = 1;
            ofn.lpstrFile = buffer.data();
            ofn.nMaxFile = static_cast<DWORD>(buffer.size());
            ofn.Flags = flags;
            // Runs inside the task and after the defaults are set, so it can override any field
            // and can create windows that belong to the asking task.
            if (prepare) {
                prepare(ofn);
            }
            outcome.result = GetOpenFileName(&ofn);
            outcome.buffer = buffer.data();
            outcome.error = CommDlgExtendedError();
            outcome.file_offset = ofn.nFileOffset;
            outcome.file_extension = ofn.nFileExtension;
            outcome.filter_index = ofn.nFilterIndex;
            char directory[80] = {};
            dos_getcwd(0, directory, sizeof directory);
            outcome.directory_after = directory;
            return 0;
        });
        // The task writes to `outcome` by reference, so it has to finish before this function
        // returns.
        run_expecting(RunOutcome::AllExited);
        return outcome;
    }
};

struct FlagCase {
    const char* what;
    DWORD flags;
    const char* choice;
    const char* chosen;  // "" when the choice is refused
};

class OpenFileFlagTest : public OpenFileScriptedTest,
                         public ::testing::WithParamInterface<FlagCase> {};

TEST_P(OpenFileFlagTest, ChoiceIsCheckedAgainstTheDrives) {
    const FlagCase& c = GetParam();
    dialogs().queue_choice(c.choice);
    Outcome outcome = ask(c.flags | OFN_NOCHANGEDIR);
    // An empty `chosen` marks a refusal, so its first character decides the expected result.
    EXPECT_EQ(outcome.result, *c.chosen ? TRUE : FALSE);
    EXPECT_EQ(outcome.buffer, c.chosen);
    EXPECT_EQ(outcome.error, 0u) << "a refused choice ends as cancelled";
    // One dialog is recorded even when the choice is refused. The refusal is noted within that
    // dialog, and with no further answer queued the call ends as cancelled.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].refused.size(), *c.chosen ? 0u : 1u);
}

// OFN_PATHMUSTEXIST checks the folder alone, so NONE.EXE is accepted in ICONS but not in NODIR.
// OFN_FILEMUSTEXIST refuses a missing folder as well. With no flags a path need not exist, yet a
// folder, a malformed name or an unknown drive is still refused.
INSTANTIATE_TEST_SUITE_P(
    Flags, OpenFileFlagTest,
    ::testing::Values(
        FlagCase{"ExistingFile", OFN_FILEMUSTEXIST, "icons\\app.exe", "C:\\ICONS\\APP.EXE"},
        FlagCase{"FullPath", OFN_FILEMUSTEXIST, "C:/ICONS/LIB.DLL", "C:\\ICONS\\LIB.DLL"},
        FlagCase{"MissingFile", OFN_FILEMUSTEXIST, "icons\\none.exe", ""},
        FlagCase{"MissingFileInExistingFolder", OFN_PATHMUSTEXIST, "icons\\none.exe",
                 "C:\\ICONS\\NONE.EXE"},
        FlagCase{"MissingFolder", OFN_PATHMUSTEXIST, "nodir\\none.exe", ""},
        FlagCase{"MissingFolderOfWantedFile", OFN_FILEMUSTEXIST, "nodir\\app.exe", ""},
        FlagCase{"AnythingWithoutFlags", 0, "nodir\\none.exe", "C:\\NODIR\\NONE.EXE"},
        FlagCase{"FolderIsNoFile", 0, "icons", ""}, FlagCase{"MalformedName", 0, "a.b.c", ""},
        FlagCase{"UnknownDrive", 0, "Q:\\APP.EXE", ""}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(OpenFileScriptedTest, RecordsOwnerFiltersInOrderIndexAndFlags) {
    register_class("Test");
    HWND owner;
    dialogs().queue_cancel();
    ask(chooser_flags, 128, [&](OPENFILENAME& ofn) {
        // The owner is created in the task that then asks, through the prepare step, because no
        // task is running before ask() starts one.
        owner = CreateWindow("Test", "Chooser", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(),
                             instance(), nullptr);
        ofn.hwndOwner = owner;
    });
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const OpenFileRequest& asked = dialogs().shown()[0].request;
    EXPECT_EQ(asked.owner, owner);
    EXPECT_EQ(asked.filters, (std::vector<FileFilter>{{"Icon files", "*.exe;*.dll;*.ico"},
                                                      {"Programs (*.exe)", "*.exe"},
                                                      {"Libraries (*.dll)", "*.dll"},
                                                      {"Icons (*.ico)", "*.ico"},
                                                      {"All files", "*.*"}}));
    EXPECT_EQ(asked.filter_index, 1u);
    EXPECT_EQ(asked.flags, chooser_flags);
}

// The buffer was filled with 'x' before the call, so an empty string here means that cancelling
// cleared it. The error stays 0, which tells a cancel from a failure.
TEST_F(OpenFileScriptedTest, CancelLeavesTheBufferEmpty) {
    dialogs().queue_cancel();
    Outcome outcome = ask(chooser_flags);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.buffer, "");
    EXPECT_EQ(outcome.error, 0u);
}

// Each ask() starts a new task in C:\, so the move to C:\ICONS in the first does not carry over to
// the second.
TEST_F(OpenFileScriptedTest, CurrentDirectoryFollowsTheChoiceUnlessKept) {
    dialogs().queue_choice("icons\\pic.ico");
    EXPECT_EQ(ask(OFN_FILEMUSTEXIST).directory_after, "C:\\ICONS");
    dialogs().queue_choice("icons\\pic.ico");
    EXPECT_EQ(ask(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR).directory_after, "C:\\");
    dialogs().queue_cancel();
    EXPECT_EQ(ask(OFN_FILEMUSTEXIST).directory_after, "C:\\") << "cancel changes nothing";
}

struct BufferCase {
    size_t size;
    BOOL result;
    const char* buffer;
    DWORD error;
};

class OpenFileBufferTest : public OpenFileScriptedTest,
                           public ::testing::WithParamInterface<BufferCase> {};

TEST_P(OpenFileBufferTest, PathThatDoesNotFitIsNotHandedBackCut) {
    dialogs().queue_choice("icons\\app.exe");
    Outcome outcome = ask(OFN_FILEMUSTEXIST, GetParam().size);
    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_EQ(outcome.buffer, GetParam().buffer);
    EXPECT_EQ(outcome.error, GetParam().error);
    // A path that was chosen but could not be handed back must not move the current directory
    // either, even though OFN_NOCHANGEDIR is not set.
    EXPECT_EQ(outcome.directory_after, GetParam().result ? "C:\\ICONS" : "C:\\");
}

// "C:\ICONS\APP.EXE" is 16 characters and needs 17 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, OpenFileBufferTest,
                         ::testing::Values(BufferCase{17, TRUE, "C:\\ICONS\\APP.EXE", 0},
                                           BufferCase{16, FALSE, "", FNERR_BUFFERTOOSMALL},
                                           BufferCase{1, FALSE, "", FNERR_BUFFERTOOSMALL}));

TEST_F(OpenFileScriptedTest, RefusedChoiceIsExplainedAndTheNextAnswerTaken) {
    dialogs().queue_choice("icons\\none.exe");
    dialogs().queue_choice("icons\\app.exe");
    // Both answers are used up by one call: the first is refused, the dialog stays open and the
    // second is accepted. That is why one dialog with one refusal is recorded.
    Outcome outcome = ask(chooser_flags);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.buffer, "C:\\ICONS\\APP.EXE");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    ASSERT_EQ(dialogs().shown()[0].refused.size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].refused[0],
              "C:\\ICONS\\NONE.EXE\nThis file does not exist.\nCheck the file name and try again.");
}

TEST_F(OpenFileScriptedTest, HandsBackNamePlaceTitleAndDefaultExtension) {
    // Room for a full DOS name: eight characters, the dot, three for the extension and the NUL
    // make 13.
    char title[13] = {};
    dialogs().queue_choice("app");
    // The typed "app" is completed from both sides, with the initial directory in front and the
    // default extension behind. The extension is given without its dot.
    Outcome outcome = ask(OFN_FILEMUSTEXIST, 128, [&](OPENFILENAME& ofn) {
        ofn.lpstrInitialDir = "C:\\ICONS";
        ofn.lpstrDefExt = "exe";
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.nFilterIndex = 9;
    });
    EXPECT_EQ(outcome.buffer, "C:\\ICONS\\APP.EXE");
    // Both offsets count from 0 in the full path. "C:\ICONS\" takes positions 0 to 8, so the name
    // starts at 9, its dot is at 12 and the extension starts at 13.
    EXPECT_EQ(outcome.file_offset, 9u);
    EXPECT_EQ(outcome.file_extension, 13u);
    EXPECT_EQ(outcome.filter_index, 1u) << "an index past the last pair shows the first";
    EXPECT_STREQ(title, "APP.EXE");
}

TEST_F(OpenFileScriptedTest, MalformedRequestsFailWithTheirReason) {
    // No answers are queued in this test, because both requests have to fail before a dialog is
    // shown. The empty record at the end confirms it.
    Outcome wrong_size = ask(chooser_flags, 128, [](OPENFILENAME& ofn) { ofn.lStructSize = 4; });
    EXPECT_FALSE(wrong_size.result);
    EXPECT_EQ(wrong_size.error, CDERR_STRUCTSIZE);
    EXPECT_EQ(wrong_size.buffer, "");
    Outcome bad_owner =
        ask(chooser_flags, 128, [](OPENFILENAME& ofn) { ofn.hwndOwner = HWND(0x7777); });
    EXPECT_EQ(bad_owner.error, CDERR_INITIALIZATION);
    EXPECT_TRUE(dialogs().shown().empty());
}

}  // namespace
}  // namespace platform::testing
