/*
 * Checks the state file's text form in both directions: a written state reads back equal except
 * for tabs, and damaged lines cost only themselves.
 */
#include "standins/progman/group_state.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

// Two groups share the title "Velora", so groups must be kept apart by position, not by name.
TEST(GroupStateText, ReadsBackWhatItWrote) {
    ManagerState state{{{"Velora",
                         false,
                         {{"C:\\VELORA\\VELORA.EXE", "Velora", "", 0},
                          {"C:\\VELORA\\PICKAPP.EXE x", "Pick\tapp", "VELLIB.DLL", 3}}},
                        {"Velora Tools", true, {}},
                        {"Velora", false, {}}},
                       0};
    ManagerState back = parse_state_text(state_text(state));
    state.groups[0].items[1].title = "Pick app";  // a tab in a text reads back as a blank
    EXPECT_EQ(back, state);
}

TEST(GroupStateText, SkipsDamagedLinesAndKeepsTheRest) {
    // Skipped are an item before any group, an index that is no number, a group without a title,
    // and garbage. Both line endings count, and the last line needs none. Games is the second
    // group kept, hence active index 1.
    ManagerState state = parse_state_text(
        "I\t0\torphan.exe\tOrphan\t\r\n"
        "G\t0\t0\tMain\r\n"
        "I\tx\tbad.exe\tBad index\t\r\n"
        "I\t2\tgood.exe\tGood\tICONS.DLL\n"
        "G\t1\t1\r\n"
        "garbage\n"
        "G\t1\t1\tGames");
    ManagerState expected{
        {{"Main", false, {{"good.exe", "Good", "ICONS.DLL", 2}}}, {"Games", true, {}}}, 1};
    EXPECT_EQ(state, expected);
}

}  // namespace
}  // namespace progman
