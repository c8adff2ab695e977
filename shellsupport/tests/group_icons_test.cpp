/*
 * Tests the icon item that subclassing adds to the groups' system menus, the icons stored for
 * groups in the profile, and the chooser that sets them. Most tests seed the groups, start Program
 * Manager, subclass from the registered shell window and then compare single pixels of a group's
 * icon with the known icons. Input goes through the scripted user, and the session must run after
 * it before a result can be checked. Stored indexes count from 0, so "progman.exe 3" is the look
 * called FOURTH.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ext/commdlg/open_file_layout.h"
#include "gdi/icon/icon_table.h"
#include "group_icons_fixture.h"
#include "standins/progman/tests/dde_client.h"
#include "testing/window_pixel.h"

namespace vellib::testing {
namespace {

using platform::testing::window_pixel;

constexpr UINT ICON_ITEM = 200;
constexpr int BROWSE = 3;

// Where Program Manager's icons differ: at (10, 6) the common group icon is teal; at (6, 6) the
// fourth icon (TOOLS) is silver, at (10, 10) the fifth (NOTES) yellow, at (10, 12) the first
// (the program's) red.
struct Look {
    int x, y;
    COLORREF colour;
};
constexpr Look COMMON{10, 6, RGB(0, 128, 128)};
constexpr Look FOURTH{6, 6, RGB(192, 192, 192)};
constexpr Look FIFTH{10, 10, RGB(255, 255, 0)};
constexpr Look FIRST{10, 12, RGB(255, 0, 0)};

// One pixel tells the expected icon from the others only at the chosen spots, so a change to the
// icon artwork means choosing the points and colours again.
bool looks(HWND window, Look look) {
    return window_pixel(window, look.x, look.y) == look.colour;
}

TEST_F(GroupIconsTest, TheIconItemEndsEveryGroupsSystemMenuWhileSubclassedOnly) {
    seed_groups("G\t0\t1\tMain\r\nG\t1\t0\tAccessories\r\n");
    start_progman();
    ASSERT_EQ(groups().size(), 2u);
    // The menu and procedure of one group are noted before subclassing and later compared with
    // those of both groups, which works because the groups share one window class.
    std::vector<UINT> plain = menu_ids(groups()[0]);
    LONG procedure = GetWindowLong(groups()[0], GWL_WNDPROC);

    ASSERT_EQ(subclass(shell_), 1);
    for (HWND window : groups()) {
        std::vector<UINT> ids = menu_ids(window);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), ICON_ITEM);
        EXPECT_EQ(icon_item_text(window), "&Icon...");
        EXPECT_NE(GetWindowLong(window, GWL_WNDPROC), procedure);
    }
    EXPECT_EQ(icon_item_count(progman_), 0) << "the main window is left alone";

    ASSERT_EQ(unsubclass(shell_), 1);
    for (HWND window : groups()) {
        EXPECT_EQ(menu_ids(window), plain);
        EXPECT_EQ(GetWindowLong(window, GWL_WNDPROC), procedure);
        // The class is checked as well as the windows, since a group created later takes its
        // procedure from the class.
        EXPECT_EQ(GetClassLong(window, GCL_WNDPROC), procedure);
    }
    // Accessories was seeded minimised, so a working restore shows that messages reach the
    // original procedure again.
    SendMessage(group("Accessories"), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(group("Accessories"))) << "the groups behave as before";
    EXPECT_TRUE(user().faults().empty());
}

TEST_F(GroupIconsTest, ASecondSubclassingIsRefusedAndLeavesTheFirstInPlace) {
    seed_groups("G\t0\t1\tMain\r\n");
    start_progman();
    // This window belongs to another program and was never registered, so it may neither subclass
    // nor, further down, undo what the shell did.
    HWND other = window_task("OTHER.EXE", "Other", {300, 300, 400, 400});
    EXPECT_EQ(subclass(other), 0) << "not the registered window";
    ASSERT_EQ(subclass(shell_), 1);
    LONG procedure = GetWindowLong(groups()[0], GWL_WNDPROC);
    EXPECT_EQ(subclass(shell_), 0);
    // A refused call must not have added a second item or put another procedure on top of the
    // first.
    EXPECT_EQ(icon_item_count(groups()[0]), 1);
    EXPECT_EQ(GetWindowLong(groups()[0], GWL_WNDPROC), procedure);
    EXPECT_EQ(unsubclass(other), 0);
    EXPECT_EQ(unsubclass(shell_), 1);
    // The first call already undid the subclassing, so there is nothing left to undo and the
    // result is 0.
    EXPECT_EQ(unsubclass(shell_), 0);
}

TEST_F(GroupIconsTest, WithoutProgramManagerNothingIsSubclassed) {
    EXPECT_EQ(subclass(shell_), 0);
    EXPECT_EQ(unsubclass(shell_), 0);
}

TEST_F(GroupIconsTest, AGroupCreatedWhileSubclassedGetsTheItemButNotItsStoredIcon) {
    seed_groups("G\t0\t1\tMain\r\n");
    // The entry is stored before the group exists, so the common icon seen below cannot be put
    // down to a missing entry.
    set_icon_entry("Later", "progman.exe 4");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    progman::testing::DdeClientRun client;
    // The 2 in ShowGroup minimises the new group, without which there would be no icon to look at.
    client.commands = {"[CreateGroup(Later)][ShowGroup(Later,2)]"};
    progman::testing::start_dde_client(client);
    user().run();
    ASSERT_EQ(client.acks.size(), 1u);
    // A positive acknowledgement shows that Program Manager carried out the commands, so a failure
    // further down is not a DDE failure.
    ASSERT_EQ(client.acks[0].status, DDE_FACK);
    HWND later = group("Later");
    ASSERT_TRUE(later);
    ASSERT_TRUE(IsIconic(later));
    EXPECT_EQ(menu_ids(later).back(), ICON_ITEM);
    EXPECT_TRUE(looks(later, COMMON)) << "its icon comes with the next subclassing";

    ASSERT_EQ(unsubclass(shell_), 1);
    EXPECT_EQ(icon_item_count(later), 0);
    // Subclassing again goes through the groups that exist now, Later among them, and index 4
    // gives the fifth icon.
    ASSERT_EQ(subclass(shell_), 1);
    EXPECT_TRUE(looks(later, FIFTH));
}

// The chooser over a minimised group "Tools": the user opens it from the group's system menu.
class IconChooserTest : public GroupIconsTest {
  protected:
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void open_for(const std::string& title) {
        HWND window = group(title);
        ASSERT_TRUE(window);
        user().choose_system_item(window, ICON_ITEM);
        user().run();
        ASSERT_TRUE(chooser()) << "the dialog is up";
    }
    // Alt is held down while the letter is pressed, so the dialog takes it as the mnemonic of a
    // control and moves the focus.
    void alt(int letter) {
        user().key(VK_MENU, true);
        user().press(letter);
        user().key(VK_MENU, false);
    }
    // Each character is passed as a virtual key code, which equals the character only for capital
    // letters and digits. A '.' would be the code of Delete, so callers press VK_OEM_PERIOD for
    // it. Shift is not held, so letters may arrive in lower case.
    void type(const std::string& letters) {
        for (char letter : letters) {
            user().press(letter);
        }
    }
    size_t live_icons() { return session().service<platform::gdi::IconTable>().live_count(); }
};

TEST_F(IconChooserTest, OpensOnProgramManagersIconsWithTheFirstSelected) {
    seed_groups("G\t1\t1\tTools\r\n");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    // Counted after subclassing, so that icons loaded by that step are not mistaken for icons the
    // dialog left behind.
    size_t icons_before = live_icons();
    open_for("Tools");
    char field[128] = {};
    GetDlgItemText(chooser(), 100, field, sizeof field);
    EXPECT_STREQ(field, "progman.exe");
    // Control 100 is the file name field and 102 the icon list. Program Manager's file holds five
    // icons, so valid indexes run from 0 to 4.
    EXPECT_EQ(SendDlgItemMessage(chooser(), 102, LB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(SendDlgItemMessage(chooser(), 102, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetParent(chooser()), progman_) << "owned by Program Manager's main window";

    user().press(VK_ESCAPE);
    user().run();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(icon_entry_keys(), std::vector<std::string>{}) << "a cancel writes nothing";
    EXPECT_EQ(live_icons(), icons_before) << "the list's icons are destroyed";
    // The point (300, 150) lies under the open dialog; the next test shows that it is not white
    // while the chooser is up.
    EXPECT_EQ(window_pixel(progman_, 300, 150), RGB(255, 255, 255))
        << "what the chooser covered is drawn again";
    EXPECT_TRUE(looks(group("Tools"), COMMON));
    EXPECT_TRUE(user().faults().empty());
}

TEST_F(IconChooserTest, ChoosingTheFourthIconWritesIndexThreeAndRepaintsTheGroupAtOnce) {
    // Only Tools is minimised and shows an icon; Main stays open and must end up without an entry.
    seed_groups("G\t0\t1\tMain\r\nG\t1\t0\tTools\r\n");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    EXPECT_EQ(window_pixel(progman_, 300, 150), RGB(255, 255, 255)) << "before";
    open_for("Tools");
    EXPECT_NE(window_pixel(progman_, 300, 150), RGB(255, 255, 255)) << "during";
    alt('C');  // "&Current Icon:" hands the focus to the list
    // The selection starts at index 0, so three steps to the right reach index 3, the fourth icon.
    for (int i = 0; i < 3; ++i) {
        user().press(VK_RIGHT);
    }
    user().press(VK_RETURN);
    user().run();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(icon_entry("Tools"), "progman.exe 3");
    EXPECT_EQ(window_pixel(progman_, 300, 150), RGB(255, 255, 255))
        << "what the chooser covered is drawn again";
    EXPECT_EQ(icon_entry_keys(), std::vector<std::string>{"Tools"});
    EXPECT_TRUE(looks(group("Tools"), FOURTH));

    // Dragging the icon paints it with its own icon too, and the others keep the common one.
    SendMessage(group("Tools"), WM_SYSCOMMAND, SC_DRAGMOVE, 0);
    user().run();
    EXPECT_TRUE(looks(group("Tools"), FOURTH));
    EXPECT_EQ(GetClassWord(group("Tools"), GCW_HICON), GetClassWord(group("Main"), GCW_HICON));

    ASSERT_EQ(unsubclass(shell_), 1);
    // The entry stays in the profile, but the icon from it is shown only while the group is
    // subclassed.
    EXPECT_TRUE(looks(group("Tools"), COMMON)) << "repainted with the common icon";
    EXPECT_TRUE(user().faults().empty());
}

TEST_F(IconChooserTest, ATypedNameReloadsTheListOnOkAndASecondOkTakesTheIcon) {
    // The copy has no extension, because type() cannot produce the dot.
    std::filesystem::copy_file(std::filesystem::path(PROGMAN_ART_DIR) / "NOTES.ICO",
                               drive_c() / "NOTES");
    seed_groups("G\t1\t1\tTools\r\n");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    open_for("Tools");
    alt('F');
    type("NOTES");  // found on C:, the current drive
    user().press(VK_RETURN);
    user().run();
    // The name in the field no longer matches the list, so the first OK loads the new file's icons
    // instead of closing.
    ASSERT_TRUE(chooser()) << "the dialog stays open";
    // The list went from Program Manager's five icons to the single one in this file.
    EXPECT_EQ(SendDlgItemMessage(chooser(), 102, LB_GETCOUNT, 0, 0), 1);
    user().press(VK_RETURN);
    user().run();
    EXPECT_FALSE(chooser());
    // The keys were pressed without Shift, so the name reached the field, and then the entry, in
    // lower case.
    EXPECT_EQ(icon_entry("Tools"), "notes 0");
    EXPECT_TRUE(looks(group("Tools"), FIFTH));
}

TEST_F(IconChooserTest, BrowseOffersTheIconFileTypesAndLoadsTheChosenFile) {
    std::filesystem::copy_file(std::filesystem::path(PROGMAN_ART_DIR) / "NOTES.ICO",
                               drive_c() / "NOTES.ICO");
    std::ofstream(drive_c() / "README.TXT") << "not an icon file";
    seed_groups("G\t1\t1\tTools\r\n");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    open_for("Tools");
    // The handle is kept, so that it can be told apart from the open-file dialog by asking which
    // window is active.
    HWND chooser_box = chooser();
    auto click = [&](int id) {
        RECT button;
        GetWindowRect(GetDlgItem(chooser_box, id), &button);
        // GetWindowRect gives screen coordinates, and the click goes to the centre of the button.
        // The casts fit the sums into the 16-bit fields of POINT, since braces do not allow
        // narrowing.
        POINT middle{static_cast<int16_t>((button.left + button.right) / 2),
                     static_cast<int16_t>((button.top + button.bottom) / 2)};
        user().mouse(WM_LBUTTONDOWN, middle);
        user().mouse(WM_LBUTTONUP, middle);
        user().run();
    };
    click(BROWSE);
    // The second dialog is picked up as whatever window is active after the click; if it had not
    // opened, this would still be the chooser.
    HWND open = GetActiveWindow();
    ASSERT_NE(open, chooser_box) << "the open-file dialog is up";
    std::vector<std::string> types;
    HWND type_list = GetDlgItem(open, platform::open_file_types);
    for (WPARAM i = 0; i < static_cast<WPARAM>(SendMessage(type_list, LB_GETCOUNT, 0, 0)); ++i) {
        char text[64] = {};
        SendMessage(type_list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        types.emplace_back(text);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"Icon files", "Programs (*.exe)",
                                               "Libraries (*.dll)", "Icons (*.ico)", "All files"}));
    user().press(VK_ESCAPE);
    user().run();
    // The chooser must be active again before its list is checked and Browse is clicked a second
    // time.
    ASSERT_EQ(GetActiveWindow(), chooser_box);
    EXPECT_EQ(SendDlgItemMessage(chooser_box, 102, LB_GETCOUNT, 0, 0), 5)
        << "a cancel changes nothing";

    click(BROWSE);
    // The name is typed in three parts because the dot needs a key code of its own.
    type("NOTES");
    user().press(VK_OEM_PERIOD);
    type("ICO");
    user().press(VK_RETURN);
    user().run();
    ASSERT_EQ(GetActiveWindow(), chooser_box);
    char field[128] = {};
    GetDlgItemText(chooser_box, 100, field, sizeof field);
    // Browsing puts the full path into the field, whereas a name typed straight into the chooser
    // is stored as typed.
    EXPECT_STREQ(field, "C:\\NOTES.ICO");
    EXPECT_EQ(SendDlgItemMessage(chooser_box, 102, LB_GETCOUNT, 0, 0), 1);
    click(IDOK);  // the list was refilled: OK takes the icon at once
    EXPECT_FALSE(chooser());
    EXPECT_EQ(icon_entry("Tools"), "C:\\NOTES.ICO 0");
    EXPECT_TRUE(looks(group("Tools"), FIFTH));
}

TEST_F(IconChooserTest, AFileWithoutIconsLeavesTheListEmptyAndOkChangesNothing) {
    std::ofstream(drive_c() / "README.TXT") << "not an icon file";
    seed_groups("G\t1\t1\tTools\r\n");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    open_for("Tools");
    // The text is set directly, as the colon and backslash are beyond type(). The Return that
    // follows is the first OK, which only reloads the list.
    SetDlgItemText(chooser(), 100, "C:\\README.TXT");
    user().press(VK_RETURN);
    user().run();
    ASSERT_TRUE(chooser());
    EXPECT_EQ(SendDlgItemMessage(chooser(), 102, LB_GETCOUNT, 0, 0), 0)
        << "ExtractIcon's 1 (neither a program nor an icon file) is no icon";
    // With the list empty there is no selection to store, so this second OK closes the dialog and
    // leaves the profile alone.
    user().press(VK_RETURN);
    user().run();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(icon_entry_keys(), std::vector<std::string>{});
}

TEST_F(IconChooserTest, ATitleThatCannotBeAKeyGetsItsIconForNowButNoEntry) {
    // In a profile file '=' ends the key and a leading '[' opens a section, so neither title could
    // be read back as a key.
    seed_groups("G\t1\t1\tSize=Big\r\nG\t1\t0\t[Velora]\r\n");
    start_progman();
    // A line starting "Size=Big=" would be read as the key Size. This entry shows whether the
    // title is wrongly cut at the '=' when reading, or the entry overwritten when writing.
    set_icon_entry("Size", "progman.exe 4");
    ASSERT_EQ(subclass(shell_), 1);
    EXPECT_TRUE(looks(group("Size=Big"), COMMON)) << "not the entry of the key \"Size\"";
    for (const char* title : {"Size=Big", "[Velora]"}) {
        open_for(title);
        // The chooser opens with the first icon selected, so Return alone takes it. The group
        // shows it although nothing is stored.
        user().press(VK_RETURN);
        user().run();
        EXPECT_FALSE(chooser());
        EXPECT_TRUE(looks(group(title), FIRST)) << title;
    }
    EXPECT_EQ(icon_entry_keys(), std::vector<std::string>{"Size"});
    EXPECT_EQ(icon_entry("Size"), "progman.exe 4");
    char other[32] = {};
    // A null key lists the names in the section, so an empty result means that the title
    // "[Velora]" created no keys there.
    GetPrivateProfileString("Velora", nullptr, "", other, sizeof other, "VELORA.INI");
    EXPECT_STREQ(other, "") << "no section made from a title";
}

struct StoredEntry {
    const char* value;
    Look look;
};

// Combines the Program Manager fixture with a parameter, so that the one test below runs once for
// each stored value.
class StoredEntryTest : public GroupIconsTest, public ::testing::WithParamInterface<StoredEntry> {};

TEST_P(StoredEntryTest, TheStoredValueNamesTheIconTheMinimisedGroupShows) {
    std::ofstream(drive_c() / "README.TXT") << "not an icon file";
    seed_groups("G\t1\t1\tTools\r\n");
    // The value must be in the profile before subclassing, which is when the stored icons are
    // applied.
    set_icon_entry("Tools", GetParam().value);
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    EXPECT_TRUE(looks(group("Tools"), GetParam().look));
    ASSERT_EQ(unsubclass(shell_), 1);
    EXPECT_TRUE(looks(group("Tools"), COMMON));
}

// A value without a number means index 0, and extra spaces before the number are skipped. Index 9
// lies past the five icons (0 to 4), nosuch.exe is missing and README.TXT holds no icon; in these
// cases the group keeps the common icon.
INSTANTIATE_TEST_SUITE_P(Values, StoredEntryTest,
                         ::testing::Values(StoredEntry{"progman.exe", FIRST},
                                           StoredEntry{"progman.exe      4", FIFTH},
                                           StoredEntry{"progman.exe 3", FOURTH},
                                           StoredEntry{"progman.exe 9", COMMON},
                                           StoredEntry{"nosuch.exe 1", COMMON},
                                           StoredEntry{"C:\\README.TXT 0", COMMON}));

TEST_F(GroupIconsTest, OnlyTheFirstTwentyFiveGroupsEnumeratedGetTheirIcons) {
    std::string state;
    for (int i = 0; i < 30; ++i) {
        std::string title = "Group " + std::to_string(i);
        state += "G\t1\t0\t" + title + "\r\n";
        // All thirty groups get the same entry, so a common icon can only come from the limit and
        // not from a missing value.
        set_icon_entry(title, "progman.exe 4");
    }
    seed_groups(state);
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    // The list is taken once, before the loop: raising a window to the top changes the order in
    // which a later enumeration would return them.
    std::vector<HWND> all = groups();
    ASSERT_EQ(all.size(), 30u);
    for (size_t i = 0; i < all.size(); ++i) {
        // Thirty icons do not all fit in view: each is brought to the same visible place.
        SetWindowPos(all[i], HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        // The moved window must be painted before its pixel is read.
        user().run();
        // Indexes 0 to 24 are the first twenty-five in enumeration order and show the fifth icon;
        // 25 to 29 keep the common one.
        EXPECT_TRUE(looks(all[i], i < 25 ? FIFTH : COMMON)) << i;
    }
}

}  // namespace
}  // namespace vellib::testing
