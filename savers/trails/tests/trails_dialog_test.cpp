/*
 * Drives the settings dialog of TRAILS.SAV through its controls and checks what it shows, refuses
 * and stores. Profile keys are set before open(), controls are then changed by id, and how the
 * dialog ended and which lines it stored are read after the button that closes it. The layout and
 * frame suites get only data here, while the refusal suite runs one test body over a table of bad
 * inputs.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host::testing {
namespace {

class TrailsDialogTest : public SaverModuleDialogTest<"TRAILS.SAV"> {
  protected:
    // True only when the style bit and IsWindowEnabled agree. The module flips WS_DISABLED itself
    // and sends WM_ENABLE rather than calling EnableWindow, so both are checked.
    bool fixed_enabled() const {
        return !(GetWindowLong(control(22), GWL_STYLE) & WS_DISABLED) &&
               IsWindowEnabled(control(22));
    }
};

// Ids 11 to 13 and 21 to 23 are the ones trails_settings binds to values, and the edit texts 32,
// 10 and 4 equal that table's defaults.
INSTANTIATE_TEST_SUITE_P(
    Trails, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "TRAILS.SAV",
        {SaverControl{109, "static", "Trails Screen Saver", 11, 10, 85, 8, SS_CENTER},
         SaverControl{110, "static", "Velora's add-on package", 11, 19, 85, 8, SS_CENTER},
         SaverControl{114, "static", "Trail Length", 15, 33, 44, 8, SS_RIGHT},
         SaverControl{11, "edit", "32", 61, 31, 33, 12, 0},
         SaverControl{115, "static", "Color Variation", 11, 47, 48, 8, SS_RIGHT},
         SaverControl{12, "edit", "10", 61, 45, 33, 12, 0},
         SaverControl{113, "static", "Turbulence", 18, 61, 41, 8, SS_RIGHT},
         SaverControl{13, "edit", "4", 61, 59, 33, 12, 0},
         SaverControl{21, "BorCheck", "Default Colors", 22, 77, 60, 10, BS_AUTOCHECKBOX},
         SaverControl{22, "BorCheck", "Fixed Colors", 22, 89, 60, 10, BS_AUTOCHECKBOX},
         SaverControl{23, "BorCheck", "Enabled", 22, 101, 39, 10, BS_AUTOCHECKBOX},
         SaverControl{14, "BorShade", "", 5, 5, 97, 115, 1},
         SaverControl{15, "BorShade", "", -2, 127, 111, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 14, 134, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "&Cancel", 62, 134, 32, 20, BS_PUSHBUTTON}})));

INSTANTIATE_TEST_SUITE_P(Trails, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"TRAILS.SAV", 107, 159}));

// "Fixed Colors" is enabled only while "Default Colors" is clear: when the dialog opens and at
// once when "Default Colors" is clicked; its own check stays as it was and is stored on OK.
TEST_F(TrailsDialogTest, FixedColorsFollowsDefaultColors) {
    set("Trails Default Colors", "y");
    set("Trails Fixed Colors", "y");
    open();
    EXPECT_TRUE(checked(21));
    EXPECT_FALSE(fixed_enabled());
    // An auto check box toggles before its parent gets WM_COMMAND, so the handler already reads
    // the new state of box 21.
    click(21);
    EXPECT_FALSE(checked(21));
    EXPECT_TRUE(fixed_enabled());
    click(21);
    EXPECT_TRUE(checked(21));
    EXPECT_FALSE(fixed_enabled());
    EXPECT_TRUE(checked(22));
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    // The two keys set above keep their places at the front, and the four that were absent follow
    // in table order with their defaults.
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Trails Default Colors=y", "Trails Fixed Colors=y",
                                        "Trails On=y", "Trails Trail Length=32",
                                        "Trails Color Variation=10", "Trails Turbulence=4"}));
}

TEST_F(TrailsDialogTest, FixedColorsIsEnabledWhenDefaultColorsIsClear) {
    // No key is stored, so "Default Colors" takes its default of 0 and its box starts clear.
    open();
    EXPECT_TRUE(fixed_enabled());
    press(IDCANCEL);
}

// The keys in the order On, Default, Fixed, Length, Variation, Turbulence; the bounds accepted.
TEST_F(TrailsDialogTest, OkWritesEveryKeyInOrder) {
    open();
    type(11, "1000");
    type(12, "0");
    type(13, "100");
    set_check(23, false);
    set_check(22, true);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Trails On=n", "Trails Default Colors=n",
                                        "Trails Fixed Colors=y", "Trails Trail Length=1000",
                                        "Trails Color Variation=0", "Trails Turbulence=100"}));
}

// Unlike the other modules of its group, an empty flag is no.
TEST_F(TrailsDialogTest, AnEmptyOnKeyIsDisabled) {
    set("Trails On", "");
    // A missing key would take the default of 1 and check box 23, so the key must be present
    // before the dialog opens.
    open();
    EXPECT_FALSE(run().enabled_before);
    EXPECT_FALSE(checked(23));
    press(IDCANCEL);
}

// Texts typed into fields 11, 12 and 13, then the id of the field that must be refused and the
// message box expected for it.
struct RefusalCase {
    const char* length;
    const char* variation;
    const char* turbulence;
    int field;
    const char* message;
    const char* caption;
};

class TrailsRefusalTest : public TrailsDialogTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

// The first value out of range in the order length, variation, turbulence: a stop box owned by
// the dialog with the field's name as its caption, then the field focused with its text selected.
TEST_P(TrailsRefusalTest, RefusesWithTheFieldsCaption) {
    const RefusalCase& c = GetParam();
    open();
    type(11, c.length);
    type(12, c.variation);
    type(13, c.turbulence);
    press(IDOK);
    // One box even when several fields are wrong; the assertion also guards the indexing below.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].caption, std::optional<std::string>(c.caption));
    EXPECT_EQ(boxes()[0].owner, dialog());
    EXPECT_EQ(boxes()[0].style & MB_ICONSTOP, UINT(MB_ICONSTOP));
    EXPECT_EQ(GetFocus(), control(c.field));
    // EM_GETSEL packs the start in the low word and the end in the high word: "1001" fully
    // selected gives 0 and 4.
    LRESULT selection = SendDlgItemMessage(dialog(), c.field, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), text(c.field).size());
    // A refusal leaves the dialog open, so Cancel has to end the run; the values are checked
    // before any is stored, hence no lines.
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(saver_lines().empty());
}

// These must match the messages in trails_settings character for character.
constexpr const char* length_message = "The trail length must be between 10 and 1000";
constexpr const char* variation_message = "The color variation must be between 0 and 256";
constexpr const char* turbulence_message = "The turbulence must be between 1 and 100";

// The first row is wrong in all three fields yet must name the length; "257" with turbulence "0"
// must name the variation. 40000 exceeds the 32767 an int16_t setting can hold and must still be
// refused as out of range.
INSTANTIATE_TEST_SUITE_P(
    Values, TrailsRefusalTest,
    ::testing::Values(RefusalCase{"9", "300", "0", 11, length_message, "Trail Length"},
                      RefusalCase{"1001", "10", "4", 11, length_message, "Trail Length"},
                      RefusalCase{"40000", "10", "4", 11, length_message, "Trail Length"},
                      RefusalCase{"32", "257", "0", 12, variation_message, "Color Variation"},
                      RefusalCase{"32", "40000", "4", 12, variation_message, "Color Variation"},
                      RefusalCase{"32", "10", "0", 13, turbulence_message, "Turbulence"},
                      RefusalCase{"32", "10", "101", 13, turbulence_message, "Turbulence"}));

}  // namespace
}  // namespace velora_host::testing
