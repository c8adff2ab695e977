/*
 * Tests the settings dialog of FOREST.SAV: its layout, caption and labels, what OK and Cancel
 * leave in the profile, and how an empty flag is read. Controls with an id are compared through
 * the shared SaverLayoutTest table, those without one through idless(). The remaining tests open
 * the dialog, change controls by id, press a button and then look at the recorded run and the
 * profile lines.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

class ForestDialogTest : public SaverModuleDialogTest<"FOREST.SAV"> {
  protected:
    // The dialog's controls without an id, in template order: class, text and style.
    std::vector<std::string> idless() const {
        std::vector<std::string> out;
        for (HWND child = GetWindow(dialog(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // A control without an id carries -1, which reads as 0xFFFF when only 16 bits are
            // kept, so both forms count as id-less. Controls with a real id are left to the layout
            // table.
            if (GetDlgCtrlID(child) != 0xFFFF && GetDlgCtrlID(child) != -1) {
                continue;
            }
            char name[32] = "", caption[64] = "";
            GetClassName(child, name, sizeof name);
            GetWindowText(child, caption, sizeof caption);
            // The low four bits hold the static control's kind, and masking drops the WS_ bits: a
            // centred text ends in 1 (SS_CENTER), a right-aligned one in 2 (SS_RIGHT).
            out.push_back(std::string(name) + " " + caption + " " +
                          std::to_string(GetWindowLong(child, GWL_STYLE) & 0xF));
        }
        return out;
    }
};

// The edit texts 4, 20 and 50 equal the default_value entries of forest_settings, so a changed
// default there has to be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Forest, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "FOREST.SAV",
        {SaverControl{101, "static", "Wild Forest Screen Saver", 10, 9, 92, 8, SS_CENTER},
         SaverControl{102, "static", "Velora's add-on package", 10, 17, 92, 8, SS_CENTER},
         SaverControl{107, "BorShade", "", 5, 5, 103, 51, 1},
         SaverControl{104, "edit", "4", 64, 62, 30, 12, 0},
         SaverControl{105, "edit", "20", 64, 76, 30, 12, 0},
         SaverControl{106, "edit", "50", 64, 90, 30, 12, 0},
         SaverControl{103, "BorCheck", "&Enabled", 36, 105, 40, 10, BS_AUTOCHECKBOX},
         SaverControl{108, "BorShade", "", 4, 58, 104, 62, 1},
         SaverControl{109, "BorShade", "", -2, 126, 117, 1, 2},
         SaverControl{1, "BorBtn", "&OK", 15, 135, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 68, 135, 32, 20, BS_PUSHBUTTON}})));

// A "BorDlg" with the caption "Wild Forest", the icon "I1" and the id-less texts, the labels
// right-aligned with their mnemonics.
TEST_F(ForestDialogTest, HasItsCaptionIconAndLabels) {
    open();
    char name[32] = "", caption[32] = "";
    GetClassName(dialog(), name, sizeof name);
    GetWindowText(dialog(), caption, sizeof caption);
    EXPECT_STREQ(name, "BorDlg");
    EXPECT_STREQ(caption, "Wild Forest");
    EXPECT_EQ(DWORD(GetWindowLong(dialog(), GWL_STYLE)) & WS_CAPTION, DWORD(WS_CAPTION));
    const std::string icon = "static I1 " + std::to_string(SS_ICON);
    const std::string right = " " + std::to_string(SS_RIGHT);
    EXPECT_EQ(idless(), (std::vector<std::string>{
                            icon, "static no contact address 1", "static &Wildness" + right,
                            "static &Safety" + right, "static 1 / S&peed" + right}));
    press(IDCANCEL);
}

// The three inputs go to edits 104, 105 and 106. The profile keys use other words: safety is
// written as "Forest Pause" and slowness as "Forest Speed".
struct TypedCase {
    const char* wildness;
    const char* safety;
    const char* slowness;
    std::vector<std::string> written;
};

// A suite of its own, because GoogleTest does not let TEST_F and TEST_P share one fixture class.
class ForestOkTest : public ForestDialogTest, public ::testing::WithParamInterface<TypedCase> {};

// Nothing is refused: numbers are taken as typed (text that is no number as 0) and the keys are
// written with the flag first.
TEST_P(ForestOkTest, TakesTheNumbersAsTheyAre) {
    const TypedCase& c = GetParam();
    open();
    type(104, c.wildness);
    type(105, c.safety);
    type(106, c.slowness);
    set_check(103, false);
    press(IDOK);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(), c.written);
}

// 40000 is more than an int16_t can hold (it would wrap to -25536), yet the profile line must show
// it as typed. "x" and the empty text both end up as 0.
INSTANTIATE_TEST_SUITE_P(Values, ForestOkTest,
                         ::testing::Values(TypedCase{"12",
                                                     "0",
                                                     "1",
                                                     {"Forest On=n", "Forest Wilderness=12",
                                                      "Forest Pause=0", "Forest Speed=1"}},
                                           TypedCase{"40000",
                                                     "x",
                                                     "",
                                                     {"Forest On=n", "Forest Wilderness=40000",
                                                      "Forest Pause=0", "Forest Speed=0"}}));

TEST_F(ForestDialogTest, CancelChangesNothing) {
    open();
    type(104, "9");
    set_check(103, false);
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    // The box was unticked before Cancel, so a true value here shows that the edit was dropped and
    // the default of 1 still holds.
    EXPECT_TRUE(run().enabled_after);
    EXPECT_TRUE(saver_lines().empty());
}

// A flag is yes unless it begins with "n": an empty "Forest On" is enabled.
TEST_F(ForestDialogTest, AnEmptyFlagReadsAsEnabled) {
    session();
    // The write must succeed for the test to mean anything: with the key absent, the default of 1
    // would also give an enabled saver. It comes before open() so that the dialog starts from the
    // empty value.
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Forest On", ""));
    open();
    EXPECT_TRUE(run().enabled_before);
    EXPECT_TRUE(checked(103));
    press(IDCANCEL);
}

}  // namespace
}  // namespace velora_host::testing
