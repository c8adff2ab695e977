#include <gtest/gtest.h>

#include <algorithm>

#include "group_icons_fixture.h"
#include "standins/progman/tests/dde_client.h"
#include "testing/window_pixel.h"

namespace vellib::testing {
namespace {

using platform::testing::window_pixel;

constexpr UINT ICON_ITEM = 200;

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

bool looks(HWND window, Look look) {
    return window_pixel(window, look.x, look.y) == look.colour;
}

long item_count(HWND window) {
    std::vector<UINT> ids = GroupIconsTest::menu_ids(window);
    return std::count(ids.begin(), ids.end(), ICON_ITEM);
}

TEST_F(GroupIconsTest, TheIconItemEndsEveryGroupsSystemMenuWhileSubclassedOnly) {
    seed_groups("G\t0\t1\tMain\r\nG\t1\t0\tAccessories\r\n");
    start_progman();
    ASSERT_EQ(groups().size(), 2u);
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
    EXPECT_EQ(item_count(progman_), 0) << "the main window is left alone";

    ASSERT_EQ(unsubclass(shell_), 1);
    for (HWND window : groups()) {
        EXPECT_EQ(menu_ids(window), plain);
        EXPECT_EQ(GetWindowLong(window, GWL_WNDPROC), procedure);
        EXPECT_EQ(GetClassLong(window, GCL_WNDPROC), procedure);
    }
    SendMessage(group("Accessories"), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(group("Accessories"))) << "the groups behave as before";
    EXPECT_TRUE(user().faults().empty());
}

TEST_F(GroupIconsTest, ASecondSubclassingIsRefusedAndLeavesTheFirstInPlace) {
    seed_groups("G\t0\t1\tMain\r\n");
    start_progman();
    HWND other = window_task("OTHER.EXE", "Other", {300, 300, 400, 400});
    EXPECT_EQ(subclass(other), 0) << "not the registered window";
    ASSERT_EQ(subclass(shell_), 1);
    LONG procedure = GetWindowLong(groups()[0], GWL_WNDPROC);
    EXPECT_EQ(subclass(shell_), 0);
    EXPECT_EQ(item_count(groups()[0]), 1);
    EXPECT_EQ(GetWindowLong(groups()[0], GWL_WNDPROC), procedure);
    EXPECT_EQ(unsubclass(other), 0);
    EXPECT_EQ(unsubclass(shell_), 1);
    EXPECT_EQ(unsubclass(shell_), 0);
}

TEST_F(GroupIconsTest, WithoutProgramManagerNothingIsSubclassed) {
    EXPECT_EQ(subclass(shell_), 0);
    EXPECT_EQ(unsubclass(shell_), 0);
}

TEST_F(GroupIconsTest, AGroupCreatedWhileSubclassedGetsTheItemButNotItsStoredIcon) {
    seed_groups("G\t0\t1\tMain\r\n");
    set_icon_entry("Later", "progman.exe 4");
    start_progman();
    ASSERT_EQ(subclass(shell_), 1);
    progman::testing::DdeClientRun client;
    client.commands = {"[CreateGroup(Later)][ShowGroup(Later,2)]"};
    progman::testing::start_dde_client(client);
    user().run();
    ASSERT_EQ(client.acks.size(), 1u);
    ASSERT_EQ(client.acks[0].status, DDE_FACK);
    HWND later = group("Later");
    ASSERT_TRUE(later);
    ASSERT_TRUE(IsIconic(later));
    EXPECT_EQ(menu_ids(later).back(), ICON_ITEM);
    EXPECT_TRUE(looks(later, COMMON)) << "its icon comes with the next subclassing";

    ASSERT_EQ(unsubclass(shell_), 1);
    EXPECT_EQ(item_count(later), 0);
    ASSERT_EQ(subclass(shell_), 1);
    EXPECT_TRUE(looks(later, FIFTH));
}

}  // namespace
}  // namespace vellib::testing
