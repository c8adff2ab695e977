/*
 * Scripts a user at WORMS.SAV's settings dialog and checks what it shows, writes, refuses and
 * passes on to the next run. Settings have to be set before open, because the module reads them as
 * it loads. Keys and clicks then go to controls by their ids, and Enter or Escape ends the session
 * unless a value is refused. A refusal puts up a message box that the script has to answer before
 * it goes on with the dialog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "display/headless_display.h"
#include "display/png_file.h"
#include "gdi/journal/drawing_journal.h"
#include "savers/testing/saver_dialog_test.h"
#include "standins/velora/saver/saver_run.h"
#include "win16.h"
#include "worms_controls.h"

namespace velora_host::testing {
namespace {

// WORMS.SAV's settings dialog as the host runs it, with a scripted user at the keyboard.
class WormsDialogTest : public SaverModuleDialogTest<"WORMS.SAV"> {
  protected:
    // Loads the module (it reads WIN.INI now) and runs the session until its dialog is up.
    HWND open() {
        // The qualified name reaches the base's open; unqualified, this method would call itself
        // without end.
        SaverDialogTest::open();
        return dialog();
    }

    // Enter leaves the focus in the field where the user was, which the refusal test needs to
    // compare the message box's owner with it.
    void press_ok() { press_key(VK_RETURN); }
};

TEST_F(WormsDialogTest, ShowsTheSettingsReadAtLoad) {
    set("Num Worms", "7");
    set("Worm Length", "33");
    set("Worm Turn Rate", "45");
    set("Worm Width", "70000");  // a profile integer of 16 bits: 4464
    set("Worms Together", "No");
    HWND dialog = open();
    EXPECT_EQ(text(WORMS_COUNT_CONTROL), "7");
    EXPECT_EQ(text(WORMS_LENGTH_CONTROL), "33");
    EXPECT_EQ(text(WORMS_TURN_CONTROL), "45");
    // 70000 - 65536 = 4464. That is far above the 20 the dialog accepts, yet it is shown as read:
    // the range is checked on OK, not at load.
    EXPECT_EQ(text(WORMS_WIDTH_CONTROL), "4464");
    // "Worms On" is not set in this test, so the box shows its default.
    EXPECT_EQ(IsDlgButtonChecked(dialog, WORMS_ENABLED_CONTROL), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, WORMS_TOGETHER_CONTROL), 0u);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, WORMS_COUNT_CONTROL)) << "the first tab stop";
}

// The pixels are read back from the file, so the colour count covers both the drawing and the
// PNG's writing and reading.
TEST_F(WormsDialogTest, IsDrawnOnTheScreenAndWrittenAsPng) {
    HWND dialog = open();
    RECT box;
    GetWindowRect(dialog, &box);
    auto& display = session().service<platform::display::HeadlessDisplay>();
    ASSERT_EQ(display.save_png(WORMS_DIALOG_PNG), std::nullopt);
    std::optional<platform::display::Frame> frame = platform::display::read_png(WORMS_DIALOG_PNG);
    ASSERT_TRUE(frame.has_value());
    std::set<std::tuple<int, int, int>> colours;
    // Only the dialog's own rectangle is scanned, so colours elsewhere on the screen cannot make
    // up the count.
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            platform::gdi::Rgb pixel = frame->at(x, y);
            colours.insert({pixel.red, pixel.green, pixel.blue});
        }
    }
    EXPECT_GE(colours.size(), 3u) << "frame, face, text and shading";
}

// One field and one box are changed, yet all six keys are written; the four untouched settings go
// out with their defaults, such as Num Worms=3.
TEST_F(WormsDialogTest, OkWritesEveryKeyInItsOrderAndEndsWithOne) {
    set("Worms On", "yes");
    HWND dialog = open();
    // Opening the dialog writes nothing: the line still reads "yes", which OK later replaces with
    // "n".
    ASSERT_EQ(saver_lines(), (std::vector<std::string>{"Worms On=yes"}));
    type_keys(WORMS_LENGTH_CONTROL, "60");
    click(WORMS_ENABLED_CONTROL);
    EXPECT_EQ(IsDlgButtonChecked(dialog, WORMS_ENABLED_CONTROL), 0u);
    SetFocus(GetDlgItem(dialog, WORMS_TURN_CONTROL));
    press_ok();
    EXPECT_EQ(run().end, velora_host::SaverDialogEnd::Confirmed);
    EXPECT_TRUE(boxes().empty());
    // "Worms On" was already there; the others are new, so the file shows the order of writing.
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Worms On=n", "Num Worms=3", "Worm Length=60",
                                        "Worm Turn Rate=30", "Worm Width=5", "Worms Together=y"}));
    EXPECT_FALSE(run().enabled_after);
    EXPECT_EQ(run().title_after, "Can of Worms");
}

// The step and the pens' width of the next run come from what the dialog accepted.
TEST_F(WormsDialogTest, TheNextRunCrawlsWithTheAcceptedValues) {
    // Declared before open and filled by the hook through a reference, so it has to outlive the
    // session's run.
    std::vector<platform::gdi::JournalEntry> lines;
    after_dialog = [&lines](const velora_host::SaverLibrary& worms) {
        auto& journal = platform::Session::current().service<platform::gdi::DrawingJournal>();
        // Recording starts only once the dialog is done, which keeps the dialog's own lines out of
        // the count.
        journal.start();
        std::string error;
        velora_host::run_saver(
            worms,
            {.keep_going = [](uint32_t call) { return call < 2; },
             .before_closing =
                 [&journal, &lines] {
                     // Stopped before the saver closes, so nothing drawn during closing is
                     // counted.
                     journal.stop();
                     for (const platform::gdi::JournalEntry& entry : journal.entries()) {
                         if (entry.call == "LineTo") {
                             lines.push_back(entry);
                         }
                     }
                 }},
            error);
    };
    open();
    type_keys(WORMS_COUNT_CONTROL, "1");
    type_keys(WORMS_LENGTH_CONTROL, "60");
    type_keys(WORMS_WIDTH_CONTROL, "9");
    press_ok();
    EXPECT_EQ(run().end, velora_host::SaverDialogEnd::Confirmed);
    ASSERT_EQ(lines.size(), 2u) << "one worm, one frame";
    const platform::gdi::JournalEntry& head = lines[0];
    // A length of 60 is expected to give a step of 20. Both ends are whole pixels, so each axis
    // can be off by less than 1 and the length by less than the square root of 2.
    double length = std::hypot(head.args[2] - head.args[0], head.args[3] - head.args[1]);
    EXPECT_LT(std::abs(length - 20), std::sqrt(2.0)) << length;
    // The default width is 5, so 9 can only have come from the dialog.
    EXPECT_EQ(head.pen_width, 9);
}

struct RefusalCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::pair<int, const char*>> typed;  // the last field typed keeps the focus
    int refused;
    const char* message;
};

class WormsRefusalTest : public WormsDialogTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WormsRefusalTest, NamesTheFirstBadFieldInItsOrderAndSelectsIt) {
    const RefusalCase& c = GetParam();
    HWND dialog = open();
    for (const auto& [control, text] : c.typed) {
        type_keys(control, text);
    }
    // Taken before Enter, because the message box takes the focus while it is up.
    HWND focus_at_ok = GetFocus();
    press_ok();
    EXPECT_EQ(boxes_up(), 1u);
    answer_box(IDOK);
    ASSERT_EQ(boxes().size(), 1u);
    const platform::MessageBoxRecord& box = boxes()[0];
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.caption, "Value out of range");
    EXPECT_EQ(box.style, UINT(MB_ICONSTOP | MB_OK));
    EXPECT_EQ(box.owner, focus_at_ok);
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
    EXPECT_FALSE(run().end.has_value());
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.refused));
    // EM_GETSEL packs the selection's start in the low word and its end in the high word; 0 up to
    // the text's length means that the whole field is selected and the next key replaces it.
    LRESULT selection = SendDlgItemMessage(dialog, c.refused, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), GetWindowTextLength(GetDlgItem(dialog, c.refused)));
    // The other fields still held valid values, so checking has to finish before the first key is
    // written.
    EXPECT_TRUE(saver_lines().empty()) << "nothing written";
}

// Where two fields are bad, the one checked later is typed first: with width 0 and then count 21,
// a check in typing order would name the width. The order expected is count, length, turn, width.
// Most values lie just outside a limit, such as 5 for 6 to 60 and 181 for 1 to 180, while 40000
// does not fit a signed 16-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Fields, WormsRefusalTest,
    ::testing::Values(RefusalCase{"TextForTheCount",
                                  {{WORMS_COUNT_CONTROL, "abc"}},
                                  WORMS_COUNT_CONTROL,
                                  "Number of worms must be between 1 and 20"},
                      RefusalCase{"CountBeforeWidth",
                                  {{WORMS_WIDTH_CONTROL, "0"}, {WORMS_COUNT_CONTROL, "21"}},
                                  WORMS_COUNT_CONTROL,
                                  "Number of worms must be between 1 and 20"},
                      RefusalCase{"LengthBeforeTurn",
                                  {{WORMS_TURN_CONTROL, "181"}, {WORMS_LENGTH_CONTROL, "5"}},
                                  WORMS_LENGTH_CONTROL,
                                  "Worm length must be between 6 and 60"},
                      RefusalCase{"TurnBeforeWidth",
                                  {{WORMS_WIDTH_CONTROL, "21"}, {WORMS_TURN_CONTROL, "40000"}},
                                  WORMS_TURN_CONTROL,
                                  "Max turn rate must be between 1 and 180 degrees"},
                      RefusalCase{"WidthLast",
                                  {{WORMS_WIDTH_CONTROL, "0"}},
                                  WORMS_WIDTH_CONTROL,
                                  "Worm width must be between 1 and 20"}),
    [](const auto& named) { return std::string(named.param.name); });

// Both the refused 0 and the cleared box have to be dropped: the old count stays the only line,
// and the saver stays enabled by default.
TEST_F(WormsDialogTest, CancelAfterARefusalChangesNothing) {
    set("Num Worms", "4");
    open();
    type_keys(WORMS_COUNT_CONTROL, "0");
    click(WORMS_ENABLED_CONTROL);
    press_ok();
    // The message box has to be gone before Escape, so that the key cancels the dialog and not the
    // box.
    answer_box(IDOK);
    press_key(VK_ESCAPE);
    EXPECT_EQ(run().end, velora_host::SaverDialogEnd::Cancelled);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Num Worms=4"}));
    EXPECT_TRUE(run().enabled_after);
}

}  // namespace
}  // namespace velora_host::testing
