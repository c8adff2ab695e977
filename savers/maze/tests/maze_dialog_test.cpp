/*
 * Checks the maze settings dialog in two ways: parameterised suites compare its frame and controls
 * with literal values, and fixture tests open it, click, close it by OK or Escape, then read the
 * end code, the flag in memory and the saved lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze_controls.h"
#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using MazeDialogTest = SaverModuleDialogTest<"MAZE.SAV">;

INSTANTIATE_TEST_SUITE_P(Maze, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"MAZE.SAV", 109, 100}));

// Ids are literals here: 10 equals MAZE_ENABLED_CONTROL and 1 equals IDOK, so renumbering the
// header's control means changing this table too.
INSTANTIATE_TEST_SUITE_P(
    Maze, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "MAZE.SAV", {SaverControl{101, "static", "Maze Screen Saver", 10, 9, 90, 8, SS_CENTER},
                     SaverControl{10, "BorCheck", "Enabled", 36, 42, 40, 10, BS_AUTOCHECKBOX},
                     SaverControl{11, "BorShade", "", 5, 6, 98, 53, 1},
                     SaverControl{12, "BorShade", "", 0, 66, 111, 2, 2},
                     SaverControl{1, "BorBtn", "&OK", 39, 74, 32, 20, BS_DEFPUSHBUTTON}})));

TEST_F(MazeDialogTest, HasNoCancelButtonAndStartsEnabled) {
    open();
    EXPECT_FALSE(control(IDCANCEL));
    EXPECT_TRUE(checked(MAZE_ENABLED_CONTROL));
    press_key(VK_ESCAPE);
}

TEST_F(MazeDialogTest, OkWritesTheFlag) {
    open();
    // The box starts checked, so one click clears it and OK stores "n".
    click(MAZE_ENABLED_CONTROL);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Maze On=n"}));
}

// Escape ends the dialog with 0; "Maze On" stays as it was, in memory and in WIN.INI.
TEST_F(MazeDialogTest, EscapeEndsWithZeroAndChangesNothing) {
    session();
    // "yes" differs from the "n" that OK writes for a cleared box, so a write on Escape would
    // show.
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Maze On", "yes"));
    open();
    click(MAZE_ENABLED_CONTROL);
    press_key(VK_ESCAPE);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(run().enabled_after);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Maze On=yes"}));
}

}  // namespace
}  // namespace velora_host::testing
