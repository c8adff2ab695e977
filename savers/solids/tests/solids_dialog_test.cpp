/*
 * Drives the settings dialog of SOLIDS.SAV and checks its look, the lines it writes and how it
 * ends. A test plants any stored settings first, opens the dialog, works its controls by number
 * and closes it with a button; only then does it read the outcome from run() and saver_lines().
 * The last test also runs the saver itself once the dialog is done and judges its motion from the
 * journal of drawing calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/journal/drawing_journal.h"
#include "savers/testing/saver_dialog_test.h"
#include "solids_controls.h"
#include "standins/velora/saver/saver_run.h"

namespace velora_host::testing {
namespace {

using SolidsDialogTest = SaverModuleDialogTest<"SOLIDS.SAV">;

// The system's own controls.
INSTANTIATE_TEST_SUITE_P(
    Solids, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "SOLIDS.SAV", {SaverControl{100, "static", "Solids", 0, 11, 120, 8, SS_CENTER},
                       SaverControl{104, "static", "Maximum speed:", 19, 43, 57, 8, SS_LEFT},
                       SaverControl{1000, "edit", "1", 78, 41, 21, 12, 0},
                       SaverControl{1002, "button", "Fast Spin", 41, 58, 43, 12, BS_AUTOCHECKBOX},
                       SaverControl{1001, "button", "Enabled", 41, 72, 40, 12, BS_AUTOCHECKBOX},
                       SaverControl{1, "button", "Cool!", 12, 92, 39, 14, BS_DEFPUSHBUTTON},
                       SaverControl{2, "button", "Cancel", 70, 92, 39, 14, BS_PUSHBUTTON}})));

// A dialog of no class and no caption; the icon control keeps the icon's own size.
TEST_F(SolidsDialogTest, IsAPlainDialogWithItsIconAndChecks) {
    open();
    char name[32] = "";
    GetClassName(dialog(), name, sizeof name);
    EXPECT_STRNE(name, "BorDlg");
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked style is compared with the
    // whole value: a dialog with just one of them has a frame but no caption and still passes.
    EXPECT_NE(DWORD(GetWindowLong(dialog(), GWL_STYLE)) & WS_CAPTION, DWORD(WS_CAPTION));
    RECT client;
    GetClientRect(dialog(), &client);
    EXPECT_EQ(client.right, pixels(0, 0, 120, 112).right);
    EXPECT_EQ(client.bottom, pixels(0, 0, 120, 112).bottom);
    HWND icon = control(102);
    ASSERT_TRUE(icon);
    // The low 16 bits hold the style bits particular to the control class; the mask drops general
    // ones such as WS_CHILD and WS_VISIBLE.
    EXPECT_EQ(GetWindowLong(icon, GWL_STYLE) & 0xFFFF, LONG(SS_ICON));
    HDC dc = GetDC(icon);
    int red = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Each comparison adds 0 or 1, so this counts the pure red pixels among the 1024 read.
            red += GetPixel(dc, x, y) == RGB(255, 0, 0);
        }
    }
    ReleaseDC(icon, dc);
    EXPECT_GT(red, 20) << "the red of SolidIcon's ball";
    RECT place = placement(icon);
    EXPECT_EQ(place.left, pixels(6, 8, 16, 16).left);
    EXPECT_EQ(place.top, pixels(6, 8, 16, 16).top);
    EXPECT_TRUE(checked(1001));
    EXPECT_FALSE(checked(1002));
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(saver_lines().empty());
}

struct ConfirmCase {
    const char* speed;
    bool fast_spin;
    bool enabled;
    // Compared as a whole vector, so a missing, extra or reordered line fails the case.
    std::vector<std::string> lines;
};

class SolidsConfirmTest : public SolidsDialogTest,
                          public ::testing::WithParamInterface<ConfirmCase> {};

// "Cool!" stores the speed as typed, without a range, the spin as 1 or 2, and ends with 0 all
// the same; the keys in the order On, Spin, Speed.
TEST_P(SolidsConfirmTest, CoolWritesThreeKeysAndEndsWithZero) {
    const ConfirmCase& c = GetParam();
    open();
    type(SOLIDS_SPEED_CONTROL, c.speed);
    set_check(SOLIDS_FAST_SPIN_CONTROL, c.fast_spin);
    set_check(SOLIDS_ENABLED_CONTROL, c.enabled);
    press(IDOK);
    EXPECT_TRUE(boxes().empty());
    // A result of 0 is reported as Cancelled even after IDOK, so the written lines are what tell
    // this ending from a real cancel.
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled) << "result 0";
    EXPECT_EQ(run().enabled_after, c.enabled);
    EXPECT_EQ(saver_lines(), c.lines);
}

// 40000 is above 32767 and would turn into -25536 if it were written as a signed 16-bit number;
// "x" holds no digits and is stored as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SolidsConfirmTest,
    ::testing::Values(
        ConfirmCase{"9", true, true, {"Solids On=y", "Solid Spin=2", "Solid Speed=9"}},
        ConfirmCase{"0", false, false, {"Solids On=n", "Solid Spin=1", "Solid Speed=0"}},
        ConfirmCase{"40000", false, true, {"Solids On=y", "Solid Spin=1", "Solid Speed=40000"}},
        ConfirmCase{"x", true, true, {"Solids On=y", "Solid Spin=2", "Solid Speed=0"}}));

// WIN.INI's speed 9 shows as 9 and its spin 2 ticks "Fast Spin"; a run moves the ball by 4
// pixels a step all the same.
TEST_F(SolidsDialogTest, ShowsWinInisValuesAndARunMovesByFourAtMost) {
    session();
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Solid Speed", "9"));
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Solid Spin", "2"));
    std::vector<int> xs;
    after_dialog = [&xs](const velora_host::SaverLibrary& solids) {
        auto& journal = platform::Session::current().service<platform::gdi::DrawingJournal>();
        // Drops whatever was journalled before, so that only the run's own blits are counted.
        journal.clear();
        journal.start();
        std::string error;
        // Calls 1 to 3 return true and the fourth false, which gives the three blits expected
        // below.
        velora_host::run_saver(solids, {.keep_going = [](uint32_t call) { return call <= 3; }},
                               error);
        journal.stop();
        for (const auto& entry : journal.entries()) {
            if (entry.call == "BitBlt") {
                xs.push_back(entry.args[0]);
            }
        }
    };
    open();
    EXPECT_EQ(text(SOLIDS_SPEED_CONTROL), "9");
    EXPECT_TRUE(checked(SOLIDS_FAST_SPIN_CONTROL));
    press(IDCANCEL);
    ASSERT_EQ(xs.size(), 3u);
    // The sign depends on the ball's direction, so only the size of the step is compared.
    EXPECT_EQ(std::abs(xs[1] - xs[0]), 4);
    EXPECT_EQ(std::abs(xs[2] - xs[1]), 4);
}

}  // namespace
}  // namespace velora_host::testing
