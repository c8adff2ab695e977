/*
 * Drives the Life settings dialog through the shared dialog fixture, checking its layout, the
 * settings lines that OK writes and the box that a refused value raises. A behaviour test opens
 * the dialog, types into controls by number, presses a button and then reads the recorded result.
 * The numbers 10 to 15 are those of life_controls.h written out as literals, and the expected keys
 * and messages repeat the settings table in life.cpp, so a change in either place has to be made
 * here too.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using LifeDialogTest = SaverModuleDialogTest<"LIFE.SAV">;

// The edit texts 25, 20, 250 and 6 equal the defaults in the module's settings table.
INSTANTIATE_TEST_SUITE_P(
    Life, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "LIFE.SAV", {SaverControl{108, "static", "Life Saver, Rev. 1.0", 10, 10, 117, 8, SS_CENTER},
                     SaverControl{124, "static", "Number of iterations", 17, 42, 68, 8, SS_RIGHT},
                     SaverControl{12, "edit", "25", 88, 40, 33, 12, 0},
                     SaverControl{123, "static", "Cell size", 17, 55, 68, 8, SS_RIGHT},
                     SaverControl{13, "edit", "20", 88, 53, 33, 12, 0},
                     SaverControl{120, "static", "Frame delay", 17, 68, 68, 8, SS_RIGHT},
                     SaverControl{14, "edit", "250", 88, 66, 33, 12, 0},
                     SaverControl{115, "static", "Initial sparseness", 17, 81, 68, 8, SS_RIGHT},
                     SaverControl{15, "edit", "6", 88, 79, 33, 12, 0},
                     SaverControl{11, "BorCheck", "Use colors", 48, 96, 51, 10, BS_AUTOCHECKBOX},
                     SaverControl{10, "BorCheck", "Enabled", 48, 108, 51, 10, BS_AUTOCHECKBOX},
                     SaverControl{16, "BorShade", "", 5, 5, 127, 118, 1},
                     SaverControl{17, "BorShade", "", -1, 129, 140, 2, 2},
                     SaverControl{1, "BorBtn", "&OK", 26, 136, 32, 20, BS_DEFPUSHBUTTON},
                     SaverControl{2, "BorBtn", "&Cancel", 78, 136, 32, 20, BS_PUSHBUTTON}})));

INSTANTIATE_TEST_SUITE_P(Life, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"LIFE.SAV", 138, 160}));

// "abc" reads as 0, which a delay may be.
TEST_F(LifeDialogTest, OkWritesTheSixKeysInOrder) {
    open();
    type(12, "40");
    type(13, "8");
    type(14, "abc");
    type(15, "2");
    set_check(11, false);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_TRUE(run().enabled_after);
    // The lines follow the order of the settings table, not the dialog's layout, where the Enabled
    // box comes last. That box is left untouched here, so its default of 1 comes out as y.
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Life On=y", "Life Colors=n", "Life Iterations=40",
                                        "Life Size=8", "Life Delay=0", "Life Sparseness=2"}));
}

struct RefusalCase {
    const char* iterations;
    const char* size;
    const char* delay;
    const char* sparseness;
    // The control whose value is refused, which must have the focus after the box.
    int field;
    const char* message;
};

class LifeRefusalTest : public LifeDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

// Checked in the order of the fields, the delay signed: -1 is refused, 40000 elsewhere falls
// below every bound as a signed value.
TEST_P(LifeRefusalTest, RefusesTheFirstValueOutOfRangeInABoxOfTheFocus) {
    const RefusalCase& c = GetParam();
    open();
    type(12, c.iterations);
    type(13, c.size);
    type(14, c.delay);
    type(15, c.sparseness);
    // Taken before OK is pressed, because the refusal moves the focus to the offending field while
    // the box belongs to the window that had it earlier.
    HWND focus = GetFocus();
    press(IDOK);
    // Exactly one box, even when several values are bad; the assertion also guards the element
    // reads below.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].caption, "Value out of range");
    EXPECT_EQ(boxes()[0].owner, focus);
    EXPECT_EQ(boxes()[0].style, UINT(MB_ICONSTOP | MB_OK));
    EXPECT_EQ(GetFocus(), control(c.field));
    // The refusal leaves the dialog open, so Cancel has to end it. The empty list then shows that
    // neither step wrote a setting.
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(saver_lines().empty());
}

// The first row has four bad values and must name only the iterations; later rows make the earlier
// fields valid to reach the next check. As a signed 16-bit value 40000 is 40000 - 65536 = -25536,
// below the minimum of 2. The accepted 2, 8, 64 and 0 sit exactly on their bounds.
INSTANTIATE_TEST_SUITE_P(
    Values, LifeRefusalTest,
    ::testing::Values(
        RefusalCase{"1", "7", "-1", "1", 12, "Number of iterations must be at least 2"},
        RefusalCase{"40000", "20", "0", "6", 12, "Number of iterations must be at least 2"},
        RefusalCase{"2", "65", "-1", "1", 13, "Cell size must be between 8 and 64"},
        RefusalCase{"2", "8", "-1", "1", 14, "Delay cannot be a negative number"},
        RefusalCase{"2", "64", "0", "1", 15, "Sparseness must be at least 2"},
        RefusalCase{"2", "64", "0", "abc", 15, "Sparseness must be at least 2"}));

}  // namespace
}  // namespace velora_host::testing
