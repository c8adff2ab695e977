#include <gtest/gtest.h>

#include <algorithm>

#include "kernel/modules/module_registry.h"
#include "progman_fixture.h"
#include "standins/progman/group_window.h"

namespace progman::testing {
namespace {

class ProgmanWindowsTest : public ProgmanTest {};

TEST_F(ProgmanWindowsTest, GroupsFromTheStateFileAreMinimisableDescendantsTitledByGroup) {
    // The second group is marked minimised and the third active; the first and third share a title
    // on purpose.
    seed_state("G\t0\t0\tVelora\r\nG\t1\t0\tVelora Tools\r\nG\t0\t1\tVelora\r\n");
    HWND main = start_progman();
    EXPECT_EQ(FindWindow("Progman", nullptr), main);
    std::vector<HWND> groups = descendants_of_class(main, "PMGroup");
    ASSERT_EQ(groups.size(), 3u);
    std::vector<std::string> titles;
    for (HWND group : groups) {
        titles.push_back(text_of(group) + (IsIconic(group) ? " (minimised)" : ""));
        EXPECT_NE(GetParent(group), main) << "groups live in a client child";
        // The chain is group, client child, main window, so a group's grandparent is the main
        // window.
        EXPECT_EQ(GetParent(GetParent(group)), main);
        EXPECT_TRUE(GetSystemMenu(group, FALSE));
        EXPECT_NE(GetClassWord(group, GCW_HICON), 0) << "the common group icon";
    }
    std::sort(titles.begin(), titles.end());  // enumerated in Z order, the active group first
    EXPECT_EQ(titles, (std::vector<std::string>{"Velora", "Velora", "Velora Tools (minimised)"}))
        << "duplicate titles are kept";
}

TEST_F(ProgmanWindowsTest, MoreGroupsThanAnIconTableHoldsAreAllCreated) {
    std::string state;
    for (int i = 0; i < 30; ++i) {
        // Odd numbers get the minimised flag, which makes 15 of the 30 groups icons.
        state += "G\t" + std::to_string(i % 2) + "\t0\tGroup " + std::to_string(i) + "\r\n";
    }
    seed_state(state);
    HWND main = start_progman();
    std::vector<HWND> groups = descendants_of_class(main, "PMGroup");
    ASSERT_EQ(groups.size(), 30u);
    int minimised = 0;
    for (HWND group : groups) {
        std::string title = text_of(group);
        // The number is read back from the title ("Group 17" gives 17), so the check does not
        // depend on the order of enumeration.
        int number = std::stoi(title.substr(title.find(' ') + 1));
        EXPECT_EQ(IsIconic(group) != FALSE, number % 2 == 1) << title;
        minimised += IsIconic(group) ? 1 : 0;
    }
    EXPECT_EQ(minimised, 15);
}

TEST_F(ProgmanWindowsTest, SystemCommandsMinimiseRestoreAndCloseOnlyPutsAGroupAway) {
    seed_state("G\t0\t1\tWork\r\n");
    // at() throws when no group window was found, where an index would read past the end.
    HWND group = descendants_of_class(start_progman(), "PMGroup").at(0);
    SendMessage(group, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(group));
    SendMessage(group, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(group));
    SendMessage(group, WM_SYSCOMMAND, 200, 0);  // an unknown command does nothing
    EXPECT_FALSE(IsIconic(group));
    // The group is open at this point, so its iconic state afterwards can only come from SC_CLOSE,
    // which minimises the window and does not destroy it.
    SendMessage(group, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(group));
    EXPECT_TRUE(IsIconic(group));
}

TEST_F(ProgmanWindowsTest, DoubleClickingAnItemStartsItsCommand) {
    seed_state(
        "G\t0\t1\tTools\r\n"
        "I\t0\tFIRST.EXE one\tFirst\t\r\n"
        "I\t0\tSECOND.BAT two\tSecond\tPROGMAN.EXE\r\n");
    // Starts of foreign programs are only logged under this policy, so FIRST.EXE and SECOND.BAT
    // need not exist.
    session().service<platform::ModuleRegistry>().set_foreign_program_policy(
        platform::ForeignProgramPolicy::LogOnly);
    HWND group = descendants_of_class(start_progman(), "PMGroup").at(0);
    RECT client;
    GetClientRect(group, &client);
    // Cells count from 0, so cell 1 is the second item. Its place depends on the client width,
    // which is why that is measured first, and the click goes to the middle of the cell.
    RECT second = item_cell(1, client.right);
    PostMessage(group, WM_LBUTTONDBLCLK, 0,
                MAKELONG((second.left + second.right) / 2, (second.top + second.bottom) / 2));
    run_expecting(platform::RunOutcome::Idle);
    const std::vector<platform::ExecRecord>& log =
        session().service<platform::ModuleRegistry>().exec_log();
    ASSERT_FALSE(log.empty());
    // The last record is the one the double click made, whatever was logged before it. The
    // arguments after the program name must be kept.
    EXPECT_EQ(log.back().command_line, "SECOND.BAT two");
    EXPECT_EQ(log.back().show, SW_SHOWNORMAL);
}

// Reads a pixel from the screen itself, so it sees what was really painted. x and y count from the
// window's outer top left corner: with the window at (40, 300), the point (10, 6) is read at (50,
// 306).
COLORREF screen_pixel(HWND hwnd, int x, int y) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    HDC screen = GetDC(HWND());
    COLORREF colour = GetPixel(screen, rect.left + x, rect.top + y);
    ReleaseDC(HWND(), screen);
    return colour;
}

// At (10, 10) the common group icon is white and the NOTES icon (the fifth) yellow; at (10, 6)
// the group icon's caption is teal.
TEST_F(ProgmanWindowsTest, AMinimisedGroupIsDrawnWithTheClassIconOfTheMomentItIsPainted) {
    seed_state("G\t1\t1\tTools\r\n");
    HWND group = descendants_of_class(start_progman(), "PMGroup").at(0);
    ASSERT_TRUE(IsIconic(group));
    // Teal at this point and white at the next identify the common group icon before it is
    // swapped.
    EXPECT_EQ(screen_pixel(group, 10, 6), RGB(0, 128, 128));
    EXPECT_EQ(screen_pixel(group, 10, 10), RGB(255, 255, 255));

    HINSTANCE instance = HINSTANCE(GetWindowWord(group, GWW_HINSTANCE));
    HICON notes = ExtractIcon(instance, "progman.exe", 4);
    // SetClassWord returns the previous icon, which is kept to be put back below.
    WORD common = SetClassWord(group, GCW_HICON, notes.value());
    // Changing the class word repaints nothing, so the window is invalidated and the scheduler run
    // until the paint has happened.
    InvalidateRect(group, nullptr, TRUE);
    run_expecting(platform::RunOutcome::Idle);
    EXPECT_EQ(screen_pixel(group, 10, 10), RGB(255, 255, 0));

    SetClassWord(group, GCW_HICON, common);
    InvalidateRect(group, nullptr, TRUE);
    run_expecting(platform::RunOutcome::Idle);
    EXPECT_EQ(screen_pixel(group, 10, 10), RGB(255, 255, 255));
    // Comes after the class has its old icon back, since until then the class still refers to this
    // one.
    DestroyIcon(notes);
}

TEST_F(ProgmanWindowsTest, ItsModuleFileCarriesSeveralIconsForTheChooser) {
    start_progman();
    HINSTANCE instance = HINSTANCE(GetWindowWord(inspection().main_window, GWW_HINSTANCE));
    // The index 0xFFFF asks for the number of icons and returns that instead of a handle.
    EXPECT_EQ(ExtractIcon(instance, "progman.exe", 0xFFFF).value(), 5);
    for (UINT index = 0; index < 5; ++index) {
        HICON icon = ExtractIcon(instance, "progman.exe", index);
        // ExtractIcon returns 0 when there is no such icon and 1 when the file cannot hold icons,
        // so only larger values are handles.
        EXPECT_GT(icon.value(), 1) << index;
        DestroyIcon(icon);
    }
    EXPECT_EQ(ExtractIcon(instance, "progman.exe", 5).value(), 0);
}

}  // namespace
}  // namespace progman::testing
