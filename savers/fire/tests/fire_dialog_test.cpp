#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace {

using velora_host::SaverDialogEnd;
using velora_host::testing::SaverControl;

class FireDialogTest : public velora_host::testing::SaverDialogTest {
  protected:
    void open() {
        open_dialog("FIRE.SAV");
        ASSERT_TRUE(IsWindow(dialog())) << run().error;
    }
};

class FireLayoutTest : public FireDialogTest, public ::testing::WithParamInterface<SaverControl> {};

TEST_P(FireLayoutTest, PlacesEachControlOfTheTemplate) {
    open();
    expect_control(GetParam());
    press(IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Template, FireLayoutTest,
    ::testing::Values(SaverControl{256, "static", "Fireworks Screen Saver", 13, 10, 89, 10,
                                   SS_CENTER},
                      SaverControl{257, "static", "Velora's add-ons", 13, 20, 89, 10, SS_CENTER},
                      SaverControl{258, "static", "Number of missles", 9, 36, 64, 10, SS_RIGHT},
                      SaverControl{4, "edit", "100", 74, 34, 28, 12, 0},
                      SaverControl{259, "BorShade", "", 6, 6, 103, 64, 1},
                      SaverControl{3, "BorCheck", "Enabled", 36, 54, 42, 10, BS_AUTOCHECKBOX},
                      SaverControl{260, "BorShade", "", 0, 78, 116, 2, 2},
                      SaverControl{1, "BorBtn", "&OK", 17, 86, 32, 20, BS_DEFPUSHBUTTON},
                      SaverControl{2, "BorBtn", "&Cancel", 69, 86, 32, 20, BS_PUSHBUTTON}));

TEST_F(FireDialogTest, IsAThinFramedBorlandDialogOfTheTemplatesSize) {
    open();
    expect_borland_dialog(116, 111);
    press(IDCANCEL);
}

// Both ends of the range are accepted.
TEST_F(FireDialogTest, OkWritesBothKeys) {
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

class FireRefusalTest : public FireDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FireRefusalTest, RefusesACountOutsideTenToThreeHundred) {
    open();
    type(4, GetParam());
    press(IDOK);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The number of missles must be between 10 and 300");
    EXPECT_EQ(boxes()[0].owner, dialog());
    EXPECT_EQ(boxes()[0].style, UINT(MB_ICONHAND));
    EXPECT_EQ(GetFocus(), control(4));
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(saver_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, FireRefusalTest, ::testing::Values("9", "301", "40000", "x"));

}  // namespace
