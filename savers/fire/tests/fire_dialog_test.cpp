/*
 * Checks the dialog of the FIRE module: its layout and frame against fixed tables, what OK stores
 * for the flag and the spark count, and which counts are refused with a message. Accepted and
 * refused values together pin both ends of the range in fire_settings.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using FireDialogTest = SaverModuleDialogTest<"FIRE.SAV">;

// The edit field shows 100, the default count in fire_settings.
INSTANTIATE_TEST_SUITE_P(
    Fire, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "FIRE.SAV",
        {SaverControl{256, "static", "Fireworks Screen Saver", 13, 10, 89, 10, SS_CENTER},
         SaverControl{257, "static", "Velora's add-ons", 13, 20, 89, 10, SS_CENTER},
         SaverControl{258, "static", "Number of missles", 9, 36, 64, 10, SS_RIGHT},
         SaverControl{4, "edit", "100", 74, 34, 28, 12, 0},
         SaverControl{259, "BorShade", "", 6, 6, 103, 64, 1},
         SaverControl{3, "BorCheck", "Enabled", 36, 54, 42, 10, BS_AUTOCHECKBOX},
         SaverControl{260, "BorShade", "", 0, 78, 116, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 17, 86, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 69, 86, 32, 20, BS_PUSHBUTTON}})));

INSTANTIATE_TEST_SUITE_P(Fire, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"FIRE.SAV", 116, 111}));

// Both ends of the range are accepted.
TEST_F(FireDialogTest, OkWritesBothKeys) {
    // The second pass opens on what the first stored; comparing the full list of lines shows that
    // 300 replaces 10 instead of adding a second entry.
    for (const char* count : {"10", "300"}) {
        open();
        type_keys(4, count);
        set_check(3, false);
        press(IDOK);
        EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
        EXPECT_FALSE(run().enabled_after);
        EXPECT_EQ(saver_lines(),
                  (std::vector<std::string>{"Fire On=n", std::string("Fire Missles=") + count}));
    }
}

// Must match the message in fire_settings letter for letter, spelling included.
constexpr const char* missles_message = "The number of missles must be between 10 and 300";

// 9 and 301 lie one step outside the range. 40000 is beyond a signed 16-bit value and would wrap
// to -25536, and x is no number at all.
INSTANTIATE_TEST_SUITE_P(Fire, SaverRefusalTest,
                         ::testing::ValuesIn(refusals_of("FIRE.SAV", {4},
                                                         {{{"9"}, 4, missles_message},
                                                          {{"301"}, 4, missles_message},
                                                          {{"40000"}, 4, missles_message},
                                                          {{"x"}, 4, missles_message}})));

}  // namespace
}  // namespace velora_host::testing
