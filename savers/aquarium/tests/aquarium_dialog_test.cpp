/*
 * Checks the aquarium's settings dialog: the controls it shows, the lines that OK stores and the
 * input that OK refuses. Layout, frame and refusal cases feed the shared suites of
 * saver_dialog_test.h with this module's data, while the ordering of the two speeds has its own
 * test here. The control ids tie the parts together: 4 is the number of fish, 5 the minimum and 6
 * the maximum speed.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

using AquariumDialogTest = SaverModuleDialogTest<"AQUARIUM.SAV">;

// The texts of the edit fields, 3, 1 and 3, are the defaults in the module's settings table, so a
// changed default has to be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Aquarium, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "AQUARIUM.SAV",
        {SaverControl{256, "static", "Aquarium Screen Saver", 10, 10, 77, 10, SS_CENTER},
         SaverControl{257, "static", "Velora's add-ons", 10, 20, 77, 10, SS_CENTER},
         SaverControl{258, "static", "Number of fish", 11, 40, 52, 10, SS_LEFT},
         SaverControl{4, "edit", "3", 67, 38, 19, 12, 0},
         SaverControl{259, "static", "Minimum speed", 11, 54, 55, 10, SS_LEFT},
         SaverControl{5, "edit", "1", 67, 52, 19, 12, 0},
         SaverControl{260, "static", "Maximum speed", 11, 68, 56, 10, SS_LEFT},
         SaverControl{6, "edit", "3", 67, 66, 19, 12, 0},
         SaverControl{261, "BorShade", "", 5, 5, 87, 92, 1},
         SaverControl{3, "BorCheck", "Enabled", 26, 82, 39, 10, BS_AUTOCHECKBOX},
         SaverControl{1, "BorBtn", "&OK", 9, 112, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 56, 112, 32, 20, BS_PUSHBUTTON},
         SaverControl{262, "BorShade", "", -1, 105, 100, 2, 2}})));

INSTANTIATE_TEST_SUITE_P(Aquarium, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"AQUARIUM.SAV", 97, 137}));

// The typed values go into fields 5 and 6; the other two are the numbers expected in the stored
// lines, kept as text because they are appended to the key names.
struct SpeedCase {
    const char* typed_minimum;
    const char* typed_maximum;
    const char* minimum;
    const char* maximum;
};

class AquariumSpeedTest : public AquariumDialogTest,
                          public ::testing::WithParamInterface<SpeedCase> {};

// The smaller speed is stored as the minimum, whichever field it was typed into.
TEST_P(AquariumSpeedTest, StoresTheSmallerSpeedAsTheMinimum) {
    const SpeedCase& c = GetParam();
    open();
    // 25 is the highest number of fish allowed, so this also shows that the upper bound itself is
    // accepted.
    type_keys(4, "25");
    type_keys(5, c.typed_minimum);
    type_keys(6, c.typed_maximum);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    // The lines are compared in the order of the settings table. The Enabled box is not touched,
    // so its default of 1 is stored as "y".
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Aquarium On=y", "Aquarium Population=25",
                                        std::string("Aquarium Minimum Speed=") + c.minimum,
                                        std::string("Aquarium Maximum Speed=") + c.maximum}));
}

// In order, reversed and equal. 10 and 1 are also the ends of the allowed range: the dialog swaps
// the two fields before storing, giving 1 and 10.
INSTANTIATE_TEST_SUITE_P(Speeds, AquariumSpeedTest,
                         ::testing::Values(SpeedCase{"2", "7", "2", "7"},
                                           SpeedCase{"10", "1", "1", "10"},
                                           SpeedCase{"4", "4", "4", "4"}));

// These repeat the texts of the settings table. Both speed fields share one message, so it is the
// id in a refusal case, 5 or 6, that tells which of them was refused.
constexpr const char* fish_message = "The number of fish must be between 1 and 25";
constexpr const char* speed_message = "The speed of the fish must be between 1 and 10";

// The fields are checked in the order of their ids; 40000 is below every bound as a signed value.
INSTANTIATE_TEST_SUITE_P(
    Aquarium, SaverRefusalTest,
    ::testing::ValuesIn(refusals_of("AQUARIUM.SAV", {4, 5, 6},
                                    {{{"0", "0", "11"}, 4, fish_message},
                                     {{"26", "1", "3"}, 4, fish_message},
                                     {{"40000", "1", "3"}, 4, fish_message},
                                     {{"3", "0", "11"}, 5, speed_message},
                                     {{"3", "11", "3"}, 5, speed_message},
                                     {{"3", "1", "11"}, 6, speed_message},
                                     {{"3", "1", "40000"}, 6, speed_message}})));

}  // namespace
}  // namespace velora_host::testing
