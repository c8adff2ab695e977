/*
 * Drives the real file dialog with keys and mouse clicks and checks its lists, its fields and what
 * GetOpenFileName hands back. open_dialog() makes the call from the parent window's task and
 * returns with the dialog up, so the test acts as the user while that call is still waiting. The
 * results reach the fixture's members once the dialog closes, and an empty result_ means it is
 * still open. The helpers find controls through the active window, so they work on the dialog only
 * while it is the one in front.
 */
#include <fstream>

#include "control_fixture.h"
#include "ext/commdlg/open_file_layout.h"
#include "user/harness/scripted_user.h"
#include "user/message_box/message_boxes.h"

namespace platform::testing {
namespace {

constexpr char icon_filters[] =
    "Icon files\0*.exe;*.dll;*.ico\0Programs (*.exe)\0*.exe\0All files\0*.*\0";

// The dialog window run by a program's task over drive C: (ICONS with a program, a library, an
// icon and a subfolder; README.TXT at the root; host dot-entries, which are hidden), operated with
// the keyboard and the mouse.
class OpenFileWindowTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        std::filesystem::create_directories(drive_c() / "icons" / "sub");
        std::filesystem::create_directories(drive_c() / ".git");
        for (const char* name : {"icons/app.exe", "icons/lib.dll", "icons/pic.ico", "readme.txt",
                                 "icons/.cache.exe"}) {
            std::ofstream(drive_c() / name) << "x";
        }
    }
    // A test that fails early or just looks at the dialog leaves it open. Escape ends the waiting
    // call while the members it writes to still exist.
    void TearDown() override {
        if (IsWindow(dialog())) {
            press(VK_ESCAPE);
        }
    }

    // Opens the dialog from the parent window's task; it is up when this returns.
    void open_dialog(DWORD flags) {
        // The function given to the parent captures `this` and stays inside GetOpenFileName while
        // the dialog is up. The buffer is therefore a member and not a local of this method.
        parent_ = open_parent([this, flags](HWND parent) {
            OPENFILENAME ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.hwndOwner = parent;
            ofn.lpstrFilter = icon_filters;
            ofn.nFilterIndex = 1;
            ofn.lpstrFile = buffer_;
            ofn.nMaxFile = sizeof buffer_;
            ofn.Flags = flags;
            result_ = GetOpenFileName(&ofn);
            filter_index_ = ofn.nFilterIndex;
        });
    }
    // Follows the active window, so after the dialog closes this gives the parent, and the item
    // helpers must not be used then.
    HWND dialog() const { return GetActiveWindow(); }
    HWND item(int id) const { return GetDlgItem(dialog(), id); }
    std::string text_of(int id) const {
        char text[128] = {};
        GetDlgItemText(dialog(), id, text, sizeof text);
        return text;
    }
    std::vector<std::string> entries(int id) const {
        std::vector<std::string> found;
        LRESULT count = SendMessage(item(id), LB_GETCOUNT, 0, 0);
        for (WPARAM index = 0; index < count; ++index) {
            char text[64] = {};
            SendMessage(item(id), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
            found.emplace_back(text);
        }
        return found;
    }
    // LB_GETITEMRECT gives the entry's place in the list's client coordinates, which is what
    // click() is given here. The entry has to be scrolled into view for the click to land on it.
    void click_entry(int list, int index) {
        RECT place;
        SendMessage(item(list), LB_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&place));
        click(item(list), (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    }

    HWND parent_;
    char buffer_[128] = {};
    // Empty until the call returns, which keeps a dialog that is still open apart from a cancelled
    // one, whose result is FALSE.
    std::optional<BOOL> result_;
    DWORD filter_index_ = 0;
};

TEST_F(OpenFileWindowTest, ListsTheFirstTypesFilesThePlacesAndTheFolder) {
    open_dialog(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    ASSERT_NE(dialog(), parent_);
    EXPECT_FALSE(IsWindowEnabled(parent_)) << "the owner waits while the dialog is up";
    EXPECT_EQ(text_of(open_file_name_field), "*.exe;*.dll;*.ico");
    EXPECT_EQ(text_of(open_file_folder), "c:\\");
    // The root holds README.TXT, which does not match the icon patterns, so the file list is
    // empty. Among the places, ICONS is listed before the drives and the host's .git folder is
    // left out.
    EXPECT_EQ(entries(open_file_files), std::vector<std::string>{});
    EXPECT_EQ(entries(open_file_places),
              (std::vector<std::string>{"[icons]", "[-c-]", "[-w-]", "[-z-]"}));
    EXPECT_EQ(entries(open_file_types),
              (std::vector<std::string>{"Icon files", "Programs (*.exe)", "All files"}));
    EXPECT_FALSE(item(open_file_read_only)) << "OFN_HIDEREADONLY";
}

TEST_F(OpenFileWindowTest, TypedNameAndEnterChooseTheFile) {
    open_dialog(OFN_FILEMUSTEXIST);
    // The name field held the patterns, and the typed text has to replace them. Were it added to
    // them, the path below would not come out.
    type("icons\\app.exe");
    press(VK_RETURN);
    ASSERT_EQ(result_, TRUE);
    EXPECT_STREQ(buffer_, "C:\\ICONS\\APP.EXE");
    EXPECT_TRUE(IsWindowEnabled(parent_));
}

TEST_F(OpenFileWindowTest, EnterOnAPlaceOpensItThenTheTypedNameIsTakenThere) {
    open_dialog(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
    press(VK_TAB);  // the files
    press(VK_TAB);  // the places
    // Down selects the first place, "[icons]". Enter then opens it and does not close the dialog.
    press(VK_DOWN);
    press(VK_RETURN);
    EXPECT_EQ(text_of(open_file_folder), "c:\\icons");
    EXPECT_EQ(entries(open_file_files),
              (std::vector<std::string>{"app.exe", "lib.dll", "pic.ico"}));
    EXPECT_EQ(entries(open_file_places).front(), "[..]");
    // No key moves the focus here, so opening a place must have put it back on the name field with
    // its text ready to be replaced.
    type("lib.dll");
    press(VK_RETURN);
    ASSERT_EQ(result_, TRUE);
    EXPECT_STREQ(buffer_, "C:\\ICONS\\LIB.DLL");
}

TEST_F(OpenFileWindowTest, ClickingATypeListsItsFiles) {
    open_dialog(OFN_FILEMUSTEXIST);
    // Typing the name of a folder opens that folder, so the dialog is still up for the clicks that
    // follow.
    type("icons");
    press(VK_RETURN);
    // List entries count from 0 and nFilterIndex from 1, so entry 1, "Programs (*.exe)", comes
    // back as filter index 2.
    click_entry(open_file_types, 1);
    EXPECT_EQ(entries(open_file_files), std::vector<std::string>{"app.exe"});
    EXPECT_EQ(text_of(open_file_name_field), "*.exe");
    click_entry(open_file_files, 0);
    click(item(IDOK), 5, 5);
    ASSERT_EQ(result_, TRUE);
    EXPECT_STREQ(buffer_, "C:\\ICONS\\APP.EXE");
    EXPECT_EQ(filter_index_, 2u) << "the type shown last";
}

TEST_F(OpenFileWindowTest, RefusedNameIsExplainedAndTheDialogStaysUp) {
    // The answer is queued before the dialog opens, so the message box that explains the refusal
    // is answered as soon as it appears.
    session().service<MessageBoxes>().queue_answer(IDOK);
    open_dialog(OFN_FILEMUSTEXIST);
    type("none.exe");
    press(VK_RETURN);
    const auto& boxes = session().service<MessageBoxes>().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "C:\\NONE.EXE\nThis file does not exist.\nCheck the file name and try again.");
    // The refusal closed the message box but not the dialog, so the call has not returned yet.
    // Escape then ends it as a cancel and leaves the buffer empty.
    EXPECT_FALSE(result_.has_value());
    press(VK_ESCAPE);
    ASSERT_EQ(result_, FALSE);
    EXPECT_STREQ(buffer_, "");
}

// Turns each character into the keys that produce it. VkKeyScan gives the key in the low byte and
// the shift state in the high byte, so 'A' is 0x0141: Shift goes down, key 0x41 is pressed and
// Shift is released. Releasing it for each character keeps it from affecting the next one.
void script_typing(ScriptedUser& user, std::string_view text) {
    for (char character : text) {
        WORD scan = VkKeyScan(character);
        bool shift = (HIBYTE(scan) & 1) != 0;
        if (shift) {
            user.key(VK_SHIFT, true);
        }
        user.press(LOBYTE(scan));
        if (shift) {
            user.key(VK_SHIFT, false);
        }
    }
}

TEST_F(OpenFileWindowTest, ScriptedUserRetriesAfterTheRefusalIsAnswered) {
    open_dialog(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    ScriptedUser user(session());
    script_typing(user, "nodir\\app.exe");
    user.press(VK_RETURN);
    // The answer stands between the two attempts, because the message box about the missing folder
    // has to be dismissed before the second path can be typed.
    user.answer(IDOK);
    script_typing(user, "icons\\pic.ico");
    user.press(VK_RETURN);
    // Idle and not AllExited, since the parent's task goes on waiting for messages after the
    // dialog has closed.
    EXPECT_EQ(user.run().outcome, RunOutcome::Idle);
    EXPECT_TRUE(user.faults().empty());
    const auto& boxes = session().service<MessageBoxes>().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "C:\\NODIR\\APP.EXE\nThis folder does not exist.\nCheck the path and try again.");
    ASSERT_EQ(result_, TRUE);
    EXPECT_STREQ(buffer_, "C:\\ICONS\\PIC.ICO");
    EXPECT_EQ(GetActiveWindow(), parent_);
}

TEST_F(OpenFileWindowTest, TheChosenTypesHighlightSpansTheTypeList) {
    open_dialog(OFN_HIDEREADONLY);
    HWND types = item(open_file_types);
    // A scroll bar would be a child window of the list and cover its right edge, which would make
    // the sample at the last column meaningless.
    ASSERT_FALSE(IsWindowVisible(GetWindow(types, GW_CHILD))) << "every type fits, no bar shows";
    RECT client;
    GetClientRect(types, &client);
    RECT chosen;
    SendMessage(types, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&chosen));
    int middle = (chosen.top + chosen.bottom) / 2;
    // The right edge of a RECT is exclusive, so right - 1 is the last column of the client area.
    // Together with column 0 this shows that the highlight leaves no margin on either side.
    EXPECT_EQ(pixel(types, client.right - 1, middle), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(pixel(types, 0, middle), GetSysColor(COLOR_HIGHLIGHT));
}

// The saved picture is for viewing and is not compared with anything. The width check makes sure
// that a window of plausible size was there to be drawn.
TEST_F(OpenFileWindowTest, PictureOfTheDialog) {
    open_dialog(OFN_FILEMUSTEXIST);
    type("icons");
    press(VK_RETURN);
    RECT frame;
    GetWindowRect(dialog(), &frame);
    EXPECT_GT(frame.right - frame.left, 300);
    save_screen("open_file_dialog.png");
}

}  // namespace
}  // namespace platform::testing
