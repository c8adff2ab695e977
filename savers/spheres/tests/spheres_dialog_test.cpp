/*
 * Tests the settings dialog of SPHERES.SAV. The frame size and the table of controls go to the
 * shared parameterized tests, which open the dialog and compare it with them. The count test types
 * a text, confirms with OK and compares the lines then found in WIN.INI.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using SpheresDialogTest = SaverModuleDialogTest<"SPHERES.SAV">;

INSTANTIATE_TEST_SUITE_P(Spheres, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"SPHERES.SAV", 97, 108}));

INSTANTIATE_TEST_SUITE_P(
    Spheres, SaverLayoutTest,
    ::testing::ValuesIn(
        controls_of("SPHERES.SAV",
                    {SaverControl{256, "static", "Spheres Screen Saver", 9, 10, 78, 10, SS_CENTER},
                     SaverControl{257, "static", "Velora's add-ons", 9, 20, 78, 10, SS_CENTER},
                     SaverControl{258, "static", "Clear count", 14, 36, 40, 10, SS_LEFT},
                     SaverControl{4, "edit", "25", 55, 34, 24, 12, 0},
                     SaverControl{3, "BorCheck", "Enabled", 27, 53, 42, 10, BS_AUTOCHECKBOX},
                     SaverControl{259, "BorShade", "", 5, 5, 87, 64, 1},
                     SaverControl{260, "BorShade", "", -1, 75, 100, 2, 2},
                     SaverControl{1, "BorBtn", "&OK", 10, 83, 32, 20, BS_DEFPUSHBUTTON},
                     SaverControl{2, "BorBtn", "&Cancel", 55, 83, 32, 20, BS_PUSHBUTTON}})));

// The parameter pairs the text typed with the number expected in WIN.INI. It comes through
// WithParamInterface because SpheresDialogTest already derives from a gtest fixture.
class SpheresCountTest : public SpheresDialogTest,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
};

// Any number is taken, without a range; text that is no number reads as 0.
TEST_P(SpheresCountTest, TakesAnyClearCount) {
    open();
    type(4, GetParam().first);
    press(IDOK);
    // press() answers a box if one comes up, but boxes() still lists it afterwards, so a refusal
    // would show here.
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Spheres On=y",
                                        std::string("Spheres Count=") + GetParam().second}));
}

// 40000 lies above 32767, so a count written as a signed 16-bit number would come back negative.
INSTANTIATE_TEST_SUITE_P(Values, SpheresCountTest,
                         ::testing::Values(std::pair{"0", "0"}, std::pair{"1", "1"},
                                           std::pair{"40000", "40000"}, std::pair{"x", "0"}));

}  // namespace
}  // namespace velora_host::testing
