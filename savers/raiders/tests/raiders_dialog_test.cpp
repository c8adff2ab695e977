/*
 * Opens RAIDERS.SAV's settings dialog, works its controls as a user would and checks the buttons
 * shown, the way the dialog ended and the lines left in WIN.INI. A test that needs a stored kind
 * writes it before open(), which comes before clicks and keys; run() and saver_lines() are read
 * after the closing key or button. Two tests also run the saver itself before or after the dialog
 * and compare the first cell with the module's bitmaps, because the chosen kind lives in memory
 * shared by dialog and run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raiders_controls.h"
#include "raiders_pictures.h"
#include "savers/testing/saver_dialog_test.h"
#include "standins/velora/saver/saver_run.h"

namespace velora_host::testing {
namespace {

// The invader a run after the dialog shows in the first cell.
std::vector<COLORREF> invader_of_a_run(const velora_host::SaverLibrary& raiders) {
    std::vector<COLORREF> shown;
    std::string error;
    // The run goes on at continue call 1 and is told to stop at call 2, by which time the block of
    // invaders is drawn. The square at (10, 10) is the first cell; it is read in before_closing,
    // not after run_saver returns.
    velora_host::run_saver(raiders,
                           {.keep_going = [](uint32_t call) { return call <= 1; },
                            .before_closing = [&shown] { shown = screen_square(10, 10); }},
                           error);
    return shown;
}

class RaidersDialogTest : public SaverModuleDialogTest<"RAIDERS.SAV"> {
  protected:
    // The order is comet, saucer, beetle, random, as the dialog shows them from top to bottom. It
    // is not the order of the ids, where saucer (104) comes before comet (105), so expected
    // vectors must follow this list.
    std::vector<bool> radios() const {
        return {checked(RAIDERS_COMET_CONTROL), checked(RAIDERS_SAUCER_CONTROL),
                checked(RAIDERS_BEETLE_CONTROL), checked(RAIDERS_RANDOM_CONTROL)};
    }
};

INSTANTIATE_TEST_SUITE_P(Raiders, SaverFrameTest,
                         ::testing::Values(SaverFrameCase{"RAIDERS.SAV", 109, 136}));

// The ids are plain numbers here, so renumbering a control in raiders_controls.h makes this test
// fail until the table follows.
INSTANTIATE_TEST_SUITE_P(
    Raiders, SaverLayoutTest,
    ::testing::ValuesIn(controls_of(
        "RAIDERS.SAV",
        {SaverControl{101, "static", "Raiders V3.0", 15, 9, 78, 8, SS_CENTER},
         SaverControl{105, "BorRadio", "Invader is Comet ", 11, 31, 88, 10, BS_RADIOBUTTON},
         SaverControl{104, "BorRadio", "Invader is Saucer", 11, 42, 88, 12, BS_RADIOBUTTON},
         SaverControl{106, "BorRadio", "Invader is Beetle", 11, 55, 88, 10, BS_RADIOBUTTON},
         SaverControl{107, "BorRadio", "Random Invader", 11, 66, 88, 10, BS_RADIOBUTTON},
         SaverControl{10, "BorCheck", "Enabled", 26, 82, 47, 10, BS_AUTOCHECKBOX},
         SaverControl{11, "BorShade", "", 5, 5, 98, 92, 1},
         SaverControl{12, "BorShade", "", -2, 103, 114, 2, 2},
         SaverControl{1, "BorBtn", "&OK", 38, 111, 32, 20, BS_DEFPUSHBUTTON}})));

// Plain radio buttons that the procedure checks itself, and only an OK button.
TEST_F(RaidersDialogTest, HasOnlyAnOkButtonAndStartsWithComets) {
    open();
    EXPECT_FALSE(control(IDCANCEL));
    EXPECT_EQ(radios(), (std::vector<bool>{true, false, false, false}));
    press_key(VK_ESCAPE);
}

// Escape ends the dialog with 0 and writes nothing, but the kind clicked stays in memory: the
// next run shows saucers.
TEST_F(RaidersDialogTest, EscapeEndsWithZeroButAClickedKindStays) {
    std::vector<COLORREF> shown;
    // The hook must be set before open(). It fills a local by reference, so the picture is
    // compared only after run() has been asked for the result.
    after_dialog = [&shown](const velora_host::SaverLibrary& raiders) {
        shown = invader_of_a_run(raiders);
    };
    open();
    click(RAIDERS_SAUCER_CONTROL);
    EXPECT_EQ(radios(), (std::vector<bool>{false, true, false, false}));
    // The box starts checked, so this click clears it; enabled_after still being true below shows
    // that Escape dropped the change.
    click(RAIDERS_ENABLED_CONTROL);
    press_key(VK_ESCAPE);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    EXPECT_TRUE(run().enabled_after);
    EXPECT_TRUE(saver_lines().empty());
    EXPECT_EQ(shown, raiders_picture("SaucerBit"));
}

struct OkCase {
    int radio;
    bool enabled;
    std::vector<std::string> lines;
};

// A fixture of its own keeps the parameter away from the plain TEST_F tests, which have none.
class RaidersOkTest : public RaidersDialogTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(RaidersOkTest, OkWritesTheFlagAndTheKindsLetter) {
    const OkCase& c = GetParam();
    open();
    click(c.radio);
    set_check(RAIDERS_ENABLED_CONTROL, c.enabled);
    press(IDOK);
    EXPECT_EQ(run().end, SaverDialogEnd::Confirmed);
    EXPECT_EQ(run().enabled_after, c.enabled);
    EXPECT_EQ(saver_lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RaidersOkTest,
    ::testing::Values(
        OkCase{RAIDERS_COMET_CONTROL, true, {"Raiders On=y", "Raiders Invader is=M"}},
        OkCase{RAIDERS_SAUCER_CONTROL, false, {"Raiders On=n", "Raiders Invader is=P"}},
        OkCase{RAIDERS_BEETLE_CONTROL, true, {"Raiders On=y", "Raiders Invader is=W"}},
        OkCase{RAIDERS_RANDOM_CONTROL, true, {"Raiders On=y", "Raiders Invader is=R"}}));

// After a random run the dialog shows "Random Invader" and the kind picked, and OK writes "R".
TEST_F(RaidersDialogTest, AfterARandomRunRandomAndThePickedKindShowChecked) {
    session();
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Raiders Invader is", "R"));
    std::vector<COLORREF> shown;
    before_dialog = [&shown](const velora_host::SaverLibrary& raiders) {
        shown = invader_of_a_run(raiders);
    };
    open();
    // The pick is not known beforehand, so the expected buttons come from the picture seen: a
    // saucer gives {false, true, false, true}, the last for "Random Invader".
    std::vector<bool> expected{shown == raiders_picture("CometBit"),
                               shown == raiders_picture("SaucerBit"),
                               shown == raiders_picture("BeetleBit"), true};
    // Exactly one picture must match, or an empty or foreign square would pass as an expectation
    // with no kind in it.
    EXPECT_EQ(std::count(expected.begin(), expected.begin() + 3, true), 1);
    EXPECT_EQ(radios(), expected);
    press(IDOK);
    // The invader line comes first because the test wrote that key before OK added the flag.
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Raiders Invader is=R", "Raiders On=y"}));
}

// A letter that is no kind checks no button, and OK leaves it in WIN.INI.
TEST_F(RaidersDialogTest, AnUnknownKindChecksNoButtonAndStays) {
    session();
    ASSERT_TRUE(WriteProfileString("Idle Visions", "Raiders Invader is", "Q"));
    open();
    // The beetle button stays clear too, although a run with an unknown letter shows beetles.
    EXPECT_EQ(radios(), (std::vector<bool>{false, false, false, false}));
    press(IDOK);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Raiders Invader is=Q", "Raiders On=y"}));
}

}  // namespace
}  // namespace velora_host::testing
