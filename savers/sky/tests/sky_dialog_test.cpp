#include <gtest/gtest.h>

#include "gdi/journal/drawing_journal.h"
#include "savers/testing/saver_dialog_test.h"
#include "sky_controls.h"
#include "standins/velora/saver/saver_run.h"

namespace velora_host::testing {
namespace {

size_t first_visits_in_a_run(const velora_host::SaverLibrary& sky);

class SkyDialogTest : public SaverModuleDialogTest<"SKY.SAV"> {
  protected:
    // WIN.INI holds one star; `visits` receives the run's first visits after the dialog.
    void open_with_one_star(size_t& visits) {
        session();
        ASSERT_TRUE(WriteProfileString("Idle Visions", "Sky Num Stars", "1"));
        after_dialog = [&visits](const velora_host::SaverLibrary& sky) {
            visits = first_visits_in_a_run(sky);
        };
        open();
    }
};

// The cancel button reads "%Cancel", without an accelerator.
INSTANTIATE_TEST_SUITE_P(Sky, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"SKY.SAV", 112, 123}));

INSTANTIATE_TEST_SUITE_P(
    Sky, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "SKY.SAV",
        {SaverControl{101, "static", "Sky in the Night Screen Saver\nVelora's add-on package", 9,
                      10, 90, 18, SS_CENTER},
         SaverControl{104, "static", "Number of stars", 8, 52, 59, 8, SS_RIGHT},
         SaverControl{11, "edit", "50", 69, 51, 33, 12, 0},
         SaverControl{10, "BorCheck", "Enabled", 36, 68, 42, 10, BS_AUTOCHECKBOX},
         SaverControl{12, "BorShade", "", 5, 6, 101, 78, 1},
         SaverControl{13, "BorShade", "", -2, 90, 117, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 15, 98, 32, 20, BS_DEFPUSHBUTTON},
         SaverControl{2, "BorBtn", "%Cancel", 66, 98, 32, 20, BS_PUSHBUTTON}})));

TEST_F(SkyDialogTest, OkWritesTheFlagAndThenTheCount) {
    open();
    type_keys(SKY_COUNT_CONTROL, "200");
    click(SKY_ENABLED_CONTROL);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Sky On=n", "Sky Num Stars=200"}));
}

// The steps of the first 20 continue calls of a run after the dialog that went to a new star's
// first place, (0, 0): with one star only the first does.
size_t first_visits_in_a_run(const velora_host::SaverLibrary& sky) {
    auto& journal = platform::Session::current().service<platform::gdi::DrawingJournal>();
    size_t visits = 0;
    journal.clear();
    journal.start();
    std::string error;
    velora_host::run_saver(sky,
                           {.keep_going = [](uint32_t call) { return call <= 20; },
                            .before_closing =
                                [&journal, &visits] {
                                    journal.stop();
                                    for (const auto& entry : journal.entries()) {
                                        visits += entry.call == "SetPixel" && entry.args[0] == 0 &&
                                                  entry.args[1] == 0;
                                    }
                                }},
                           error);
    return visits;
}

// 201 is refused in an information box under "Error"; the field keeps its text, and the count in
// memory becomes 200 even when the dialog is then cancelled, while WIN.INI stays as it was.
TEST_F(SkyDialogTest, ARefusedCountLeavesTwoHundredStarsInMemoryOnly) {
    size_t visits = 0;
    open_with_one_star(visits);
    type_keys(SKY_COUNT_CONTROL, "201");
    press(IDOK);
    expect_refusal("Number of stars must be less or equal than 200", MB_ICONINFORMATION);
    EXPECT_EQ(boxes()[0].caption, "Error");
    EXPECT_EQ(text(SKY_COUNT_CONTROL), "201");
    press(IDCANCEL);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Sky Num Stars=1"}));
    EXPECT_GT(visits, 5u * 2u) << "many stars, each first drawn around (0, 0)";
}

TEST_F(SkyDialogTest, WithTheCountKeptARunStaysWithItsOneStar) {
    size_t visits = 0;
    open_with_one_star(visits);
    press(IDCANCEL);
    EXPECT_EQ(visits, 1u);
}

}  // namespace
}  // namespace velora_host::testing
