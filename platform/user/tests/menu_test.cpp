/*
 * Exercises menus through the API, mainly the system menu that a window gets as its own copy.
 * Tests change a copy, then read back counts, ids and texts to see that the change took hold there
 * and not in another window's menu. MenuSet plays the user's part by choosing an item, which
 * reaches the window as WM_SYSCOMMAND. The rest covers lifetime: a system menu goes with its
 * window or on a revert, a created one on DestroyMenu or at the end of its task.
 */
#include "user/menu/menu_set.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class MenuTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }
    MenuSet& menus() { return session().service<MenuSet>(); }

    // Separators appear as id 0. A dead handle has a count of -1, so the loop does not run and the
    // list is empty.
    static std::vector<UINT> ids_of(HMENU menu) {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            ids.push_back(GetMenuItemID(menu, i));
        }
        return ids;
    }
    static std::string text_of(HMENU menu, UINT id) {
        // The preset text survives when GetMenuString copies nothing, which tells a missing item
        // from an empty one.
        char buffer[64] = "unchanged";
        GetMenuString(menu, id, buffer, sizeof buffer, MF_BYCOMMAND);
        return buffer;
    }
};

TEST_F(MenuTest, EachWindowHasItsOwnSystemMenuWithTheStandardItems) {
    HWND first = create("Test");
    HWND second = create("Test");
    HMENU menu = GetSystemMenu(first, FALSE);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetSystemMenu(first, FALSE), menu);
    EXPECT_NE(GetSystemMenu(second, FALSE), menu);
    EXPECT_EQ(ids_of(menu), (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE,
                                               SC_MAXIMIZE, 0, SC_CLOSE, 0, SC_TASKLIST}));
    EXPECT_EQ(text_of(menu, SC_CLOSE), "&Close\tAlt+F4");

    // A child window's menu ends in SC_NEXTWINDOW where a top-level window's has SC_TASKLIST.
    HWND child = create("Test", WS_CHILD | WS_CAPTION | WS_SYSMENU, first);
    HMENU child_menu = GetSystemMenu(child, FALSE);
    EXPECT_EQ(ids_of(child_menu), (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE,
                                                     SC_MAXIMIZE, 0, SC_CLOSE, 0, SC_NEXTWINDOW}));
    EXPECT_EQ(GetSystemMenu(create("Test", WS_CHILD, first), FALSE), HMENU())
        << "a window without a system menu";
}

TEST_F(MenuTest, AppendAndDeleteByCommandChangeOnlyThatWindowsCopy) {
    HWND hwnd = create("Test");
    HWND other = create("Test");
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    ASSERT_TRUE(AppendMenu(menu, MF_STRING, 200, "&Icon..."));
    // The standard menu has nine entries, counting its two separators, so the new one is the
    // tenth, at position 9.
    EXPECT_EQ(GetMenuItemCount(menu), 10);
    EXPECT_EQ(GetMenuItemID(menu, 9), 200);
    EXPECT_EQ(text_of(menu, 200), "&Icon...");
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(other, FALSE)), 9);

    EXPECT_TRUE(DeleteMenu(menu, 200, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(menu, 200, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(menu), 9);
    EXPECT_EQ(text_of(menu, 200), "unchanged") << "no item, no copy";
}

TEST_F(MenuTest, RevertingGivesAFreshStandardMenu) {
    HWND hwnd = create("Test");
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    AppendMenu(menu, MF_STRING, 200, "&Icon...");
    // Reverting returns no handle; the fresh menu has to be fetched with a second call passing
    // FALSE.
    EXPECT_EQ(GetSystemMenu(hwnd, TRUE), HMENU());
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the old copy is gone";
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(hwnd, FALSE)), 9);
}

TEST_F(MenuTest, ChoosingAnItemSendsItsExactIdToTheWindowsTask) {
    HWND hwnd;
    TaskId owner = serving_task("owner", hwnd);
    run_expecting(RunOutcome::Idle);
    AppendMenu(GetSystemMenu(hwnd, FALSE), MF_STRING, 200, "&Icon...");
    AppendMenu(GetSystemMenu(hwnd, FALSE), MF_STRING | MF_GRAYED, 201, "&Off");
    EXPECT_TRUE(menus().choose_system_item(hwnd, 200));
    EXPECT_TRUE(menus().choose_system_item(hwnd, SC_TASKLIST));
    EXPECT_FALSE(menus().choose_system_item(hwnd, 201)) << "greyed";
    EXPECT_FALSE(menus().choose_system_item(hwnd, 202)) << "not in the menu";
    // No scheduler run comes between choosing and checking, so the owner's task must have handled
    // the command by the time choose_system_item returns.
    std::vector<Received> commands = received(hwnd, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 2u);
    // The id must arrive whole: with its low four bits masked off, 200 would become 192.
    EXPECT_EQ(commands[0].wparam, 200);
    EXPECT_EQ(commands[0].task, owner);
    EXPECT_EQ(commands[1].wparam, SC_TASKLIST);
    EXPECT_TRUE(IsWindow(hwnd)) << "an unknown command is ignored by the default procedure";
}

TEST_F(MenuTest, BadHandlesFailCleanly) {
    HWND hwnd = create("Test");
    // Fetched while the window is alive, so that the calls below get a handle that was once valid.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    DestroyWindow(hwnd);
    char buffer[8];
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the system menu went with its window";
    EXPECT_FALSE(AppendMenu(menu, MF_STRING, 1, "x"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFF);
    EXPECT_EQ(GetMenuString(menu, 0, buffer, sizeof buffer, MF_BYPOSITION), 0);
    // The window's handle value is passed as a menu handle, so the lookup must check the kind of
    // object as well as the number.
    EXPECT_EQ(GetMenuItemCount(HMENU(create("Test").value())), -1) << "a window is not a menu";
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), HMENU());
}

TEST_F(MenuTest, ItemsAreFoundByPositionAndLongTextsAreCut) {
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 10, "First item");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    char buffer[6];
    // Six bytes hold five characters and the terminator, so "First item" is cut to "First". The
    // returned length leaves the terminator out.
    EXPECT_EQ(GetMenuString(menu, 0, buffer, sizeof buffer, MF_BYPOSITION), 5);
    EXPECT_STREQ(buffer, "First");
    EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
    // Removing position 0 moves the separator up, and its id is 0.
    EXPECT_EQ(ids_of(menu), (std::vector<UINT>{0}));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(MenuTest, MenusLeftAtTaskEndAreDestroyedAndReported) {
    HMENU left;
    TaskId owner = task("forgetful", [&] {
        // The task returns without DestroyMenu, so its end must both free the menu and list it
        // among the leaks.
        left = CreateMenu();
        AppendMenu(left, MF_STRING, 1, "One");
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    ASSERT_EQ(scheduler().end_of(owner)->leaks.size(), 1u);
    EXPECT_EQ(scheduler().end_of(owner)->leaks[0].kind, "menu");
    EXPECT_EQ(GetMenuItemCount(left), -1);
}

}  // namespace
}  // namespace platform::testing
