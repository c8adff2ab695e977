/*
 * Opens SHUFFLER.SAV's settings dialog and checks its texts, its check boxes and the five lines OK
 * writes to WIN.INI. The size tests rest on a screen 480 high, which makes the largest tile side
 * 480 / 8 = 60. Sizes are corrected at two moments, when the module is loaded and when OK is
 * pressed, and the tests cover both: one writes bad sizes to WIN.INI before open(), the others
 * type them into the open dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savers/testing/saver_dialog_test.h"
#include "shuffler_controls.h"

namespace velora_host::testing {
namespace {

class ShufflerDialogTest : public SaverModuleDialogTest<"SHUFFLER.SAV"> {
  protected:
    // The texts of the controls without an id, in the template's order.
    std::vector<std::string> idless_texts() const {
        std::vector<std::string> texts;
        for (HWND child = GetWindow(dialog(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // 0xFFFF is -1 as a 16-bit word, the id of template controls that the code never
            // addresses. They can't be fetched by id, hence the walk over the dialog's children.
            if (GetDlgCtrlID(child) == 0xFFFF) {
                char buffer[64] = "";
                GetWindowText(child, buffer, sizeof buffer);
                texts.push_back(buffer);
            }
        }
        return texts;
    }
};

INSTANTIATE_TEST_SUITE_P(Shuffler, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"SHUFFLER.SAV", 170, 131}));

// The maximum's default is the screen limit, an eighth of 480.
INSTANTIATE_TEST_SUITE_P(
    Shuffler, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "SHUFFLER.SAV",
        {SaverControl{100, "edit", "6", 50, 39, 20, 12, 0},
         SaverControl{101, "edit", "60", 92, 39, 20, 12, 0},
         SaverControl{103, "BorCheck", "Dumb Mode", 85, 61, 53, 10, BS_AUTOCHECKBOX},
         SaverControl{104, "BorCheck", "Black Background", 85, 74, 72, 10, BS_AUTOCHECKBOX},
         SaverControl{102, "BorCheck", "Enabled", 18, 75, 45, 10, BS_AUTOCHECKBOX},
         SaverControl{105, "BorShade", "", 5, 5, 159, 86, 1},
         SaverControl{106, "BorShade", "", -1, 98, 173, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 40, 106, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 92, 106, 32, 20, BS_PUSHBUTTON}})));

TEST_F(ShufflerDialogTest, ShowsItsIdlessTextsAndChecksAndCancelWritesNothing) {
    open();
    std::vector<std::string> texts = idless_texts();
    // The count is asserted, not just expected, because the indexing below would run past the end
    // of a shorter vector.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "SHUFFLER ");
    EXPECT_EQ(texts[1], "version 1.2 ");
    EXPECT_EQ(texts[4], "Size   from ");
    EXPECT_EQ(texts[5], " to ");
    EXPECT_EQ(texts[6], "pixels");
    // The three flags have the default 1 in shuffler_settings, so with nothing stored their boxes
    // start checked.
    EXPECT_TRUE(checked(103) && checked(104) && checked(102));
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(saver_lines().empty());
}

// The sizes are kept as text so that a case can type something that is no number, and so that the
// stored form is compared digit for digit.
struct CorrectionCase {
    const char* min;
    const char* max;
    const char* stored_min;
    const char* stored_max;
};

class ShufflerCorrectionTest : public ShufflerDialogTest,
                               public ::testing::WithParamInterface<CorrectionCase> {};

// OK corrects the sizes with unsigned comparisons against the screen limit and never says a word;
// the keys follow in the order On, Dumb, Black, Min, Max. Text that is no unsigned number ("abc",
// "-1") reads as 0.
TEST_P(ShufflerCorrectionTest, OkCorrectsTheSizesAndWritesFiveKeys) {
    const CorrectionCase& c = GetParam();
    open();
    type(SHUFFLER_MIN_CONTROL, c.min);
    type(SHUFFLER_MAX_CONTROL, c.max);
    // One flag differs from the other two, so a value written under the wrong key would show.
    set_check(SHUFFLER_DUMB_CONTROL, false);
    press(IDOK);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Shuffler On=y", "Dumb Mode On=n", "Black Background=y",
                                        std::string("Min Square Width=") + c.stored_min,
                                        std::string("Max Square Width=") + c.stored_max}));
}

// The sizes are swapped first and limited afterwards: "61" and "1" become 1 and 61, then 2 and 60.
// "30" and "65535" show that the comparison is unsigned: as a signed 16-bit number 65535 would be
// -1, the two would be swapped and the result would be 2 and 30, not 30 and 60.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ShufflerCorrectionTest,
    ::testing::Values(CorrectionCase{"0", "500", "2", "60"}, CorrectionCase{"50", "10", "10", "50"},
                      CorrectionCase{"6", "6", "6", "6"}, CorrectionCase{"61", "1", "2", "60"},
                      CorrectionCase{"abc", "60", "2", "60"}, CorrectionCase{"-1", "8", "2", "8"},
                      CorrectionCase{"30", "65535", "30", "60"}));

TEST_F(ShufflerDialogTest, OkStoresTheFlagsFromTheBoxes) {
    open();
    // Both boxes start checked, so a click clears each. The untouched settings are written as
    // well, with their defaults 6 and 60.
    click(SHUFFLER_ENABLED_CONTROL);
    click(SHUFFLER_BLACK_CONTROL);
    press(IDOK);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Shuffler On=n", "Dumb Mode On=y", "Black Background=n",
                                        "Min Square Width=6", "Max Square Width=60"}));
}

// Sizes in WIN.INI that the dialog would not write show as it would correct them.
TEST_F(ShufflerDialogTest, ShowsSizesFromWinIniCorrected) {
    // The values must be in WIN.INI before open(), since the module reads and corrects its sizes
    // as it is initialised.
    session();
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Min Square Width", "0"));
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Max Square Width", "900"));
    // A whole word counts as off here, since the module's flag rule is yes unless N.
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Dumb Mode On", "No"));
    open();
    // 0 lies below the least size 2 and 900 above the limit 60. Both fields show the corrected
    // values before OK has had a chance to correct anything.
    EXPECT_EQ(text(SHUFFLER_MIN_CONTROL), "2");
    EXPECT_EQ(text(SHUFFLER_MAX_CONTROL), "60");
    EXPECT_FALSE(checked(SHUFFLER_DUMB_CONTROL));
    press(IDCANCEL);
}

}  // namespace
}  // namespace velora_host::testing
