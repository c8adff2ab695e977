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
#include "kernel/profile/profile_service.h"
#include "standins/velora/saver/saver_library.h"
#include "standins/velora/saver/saver_run.h"
#include "testing/session_fixture.h"
#include "user/harness/scripted_user.h"
#include "user/message_box/message_boxes.h"
#include "win16.h"
#include "worms_controls.h"

namespace {

// WORMS.SAV's settings dialog as the host runs it: BWCC loaded, DialogBox with the module's
// instance and its procedure, and a scripted user at the keyboard.
class WormsDialogTest : public platform::testing::SessionTest {
  protected:
    void set(const char* key, const char* value) {
        ASSERT_TRUE(WriteProfileString("Idle Visions", key, value));
    }

    // Loads the module (it reads WIN.INI now) and runs the session until its dialog is up.
    HWND open() {
        scheduler().start({"VELORA.EXE", [this] { return host(); }});
        user.run();
        HWND dialog = GetActiveWindow();
        EXPECT_TRUE(dialog) << "the dialog did not come up";
        return dialog;
    }

    // Replaces a field's text by typing, leaving the focus there.
    void type(HWND dialog, int control, const std::string& text) {
        SetFocus(GetDlgItem(dialog, control));
        SendDlgItemMessage(dialog, control, EM_SETSEL, 0, MAKELONG(0, 32767));
        user.press(VK_DELETE);
        for (char c : text) {
            user.press(std::toupper(static_cast<unsigned char>(c)));
        }
        user.run();
    }

    void click(HWND dialog, int control) {
        RECT box;
        GetWindowRect(GetDlgItem(dialog, control), &box);
        POINT middle{int16_t((box.left + box.right) / 2), int16_t((box.top + box.bottom) / 2)};
        user.mouse(WM_LBUTTONDOWN, middle);
        user.mouse(WM_LBUTTONUP, middle);
        user.run();
    }

    void press_ok() {
        user.press(VK_RETURN);
        user.run();
    }

    std::string text_of(HWND dialog, int control) {
        char text[32] = {};
        GetDlgItemText(dialog, control, text, sizeof text);
        return text;
    }

    const std::vector<platform::MessageBoxRecord>& boxes() {
        return session().service<platform::MessageBoxes>().shown();
    }

    // The [Idle Visions] lines of WIN.INI in file order.
    std::vector<std::string> saver_lines() {
        std::optional<std::filesystem::path> win_ini =
            session().service<platform::ProfileService>().locate("WIN.INI");
        std::ifstream file(*win_ini);
        std::vector<std::string> lines;
        bool in_section = false;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line.front() == '[') {
                in_section = line == "[Idle Visions]";
            } else if (in_section && !line.empty()) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    platform::ScriptedUser user{session()};
    std::optional<int> result;
    std::optional<velora_host::SaverDescription> after;
    // Runs in the host's task once the dialog has ended, with the module still loaded.
    std::function<void(const velora_host::SaverLibrary&)> then;

  private:
    int host() {
        HINSTANCE bwcc = LoadLibrary("BWCC.DLL");
        std::string error;
        std::optional<velora_host::SaverLibrary> worms =
            velora_host::SaverLibrary::load("WORMS.SAV", error);
        if (!worms) {
            ADD_FAILURE() << error;
            return 1;
        }
        result = DialogBox(worms->instance(), "DIALOGBOX", HWND(), worms->dialog_procedure());
        after = worms->describe();
        if (then) {
            then(*worms);
        }
        worms.reset();
        FreeLibrary(bwcc);
        return 0;
    }
};

TEST_F(WormsDialogTest, ShowsTheSettingsReadAtLoad) {
    set("Num Worms", "7");
    set("Worm Length", "33");
    set("Worm Turn Rate", "45");
    set("Worm Width", "70000");  // a profile integer of 16 bits: 4464
    set("Worms Together", "No");
    HWND dialog = open();
    EXPECT_EQ(text_of(dialog, WORMS_COUNT_CONTROL), "7");
    EXPECT_EQ(text_of(dialog, WORMS_LENGTH_CONTROL), "33");
    EXPECT_EQ(text_of(dialog, WORMS_TURN_CONTROL), "45");
    EXPECT_EQ(text_of(dialog, WORMS_WIDTH_CONTROL), "4464");
    EXPECT_EQ(IsDlgButtonChecked(dialog, WORMS_ENABLED_CONTROL), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, WORMS_TOGETHER_CONTROL), 0u);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, WORMS_COUNT_CONTROL)) << "the first tab stop";
}

TEST_F(WormsDialogTest, IsDrawnOnTheScreenAndWrittenAsPng) {
    HWND dialog = open();
    RECT box;
    GetWindowRect(dialog, &box);
    auto& display = session().service<platform::display::HeadlessDisplay>();
    ASSERT_EQ(display.save_png(WORMS_DIALOG_PNG), std::nullopt);
    std::optional<platform::display::Frame> frame = platform::display::read_png(WORMS_DIALOG_PNG);
    ASSERT_TRUE(frame.has_value());
    std::set<std::tuple<int, int, int>> colours;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            platform::gdi::Rgb pixel = frame->at(x, y);
            colours.insert({pixel.red, pixel.green, pixel.blue});
        }
    }
    EXPECT_GE(colours.size(), 3u) << "frame, face, text and shading";
}

TEST_F(WormsDialogTest, OkWritesEveryKeyInItsOrderAndEndsWithOne) {
    set("Worms On", "yes");
    HWND dialog = open();
    ASSERT_EQ(saver_lines(), (std::vector<std::string>{"Worms On=yes"}));
    type(dialog, WORMS_LENGTH_CONTROL, "60");
    click(dialog, WORMS_ENABLED_CONTROL);
    EXPECT_EQ(IsDlgButtonChecked(dialog, WORMS_ENABLED_CONTROL), 0u);
    SetFocus(GetDlgItem(dialog, WORMS_TURN_CONTROL));
    press_ok();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes().empty());
    // "Worms On" was already there; the others are new, so the file shows the order of writing.
    EXPECT_EQ(saver_lines(),
              (std::vector<std::string>{"Worms On=n", "Num Worms=3", "Worm Length=60",
                                        "Worm Turn Rate=30", "Worm Width=5", "Worms Together=y"}));
    ASSERT_TRUE(after.has_value());
    EXPECT_FALSE(after->enabled);
    EXPECT_EQ(after->title, "Can of Worms");
}

// The step and the pens' width of the next run come from what the dialog accepted.
TEST_F(WormsDialogTest, TheNextRunCrawlsWithTheAcceptedValues) {
    std::vector<platform::gdi::JournalEntry> lines;
    then = [&lines](const velora_host::SaverLibrary& worms) {
        auto& journal = platform::Session::current().service<platform::gdi::DrawingJournal>();
        journal.start();
        std::string error;
        velora_host::run_saver(
            worms,
            {.keep_going = [](uint32_t call) { return call < 2; },
             .before_closing =
                 [&journal, &lines] {
                     journal.stop();
                     for (const platform::gdi::JournalEntry& entry : journal.entries()) {
                         if (entry.call == "LineTo") {
                             lines.push_back(entry);
                         }
                     }
                 }},
            error);
    };
    HWND dialog = open();
    type(dialog, WORMS_COUNT_CONTROL, "1");
    type(dialog, WORMS_LENGTH_CONTROL, "60");
    type(dialog, WORMS_WIDTH_CONTROL, "9");
    press_ok();
    EXPECT_EQ(result, 1);
    ASSERT_EQ(lines.size(), 2u) << "one worm, one frame";
    const platform::gdi::JournalEntry& head = lines[0];
    double length = std::hypot(head.args[2] - head.args[0], head.args[3] - head.args[1]);
    EXPECT_LT(std::abs(length - 20), std::sqrt(2.0)) << length;
    EXPECT_EQ(head.pen_width, 9);
}

struct RefusalCase {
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
        type(dialog, control, text);
    }
    HWND focus_at_ok = GetFocus();
    press_ok();
    EXPECT_EQ(user.boxes_up(), 1u);
    user.answer(IDOK);
    user.run();
    ASSERT_EQ(boxes().size(), 1u);
    const platform::MessageBoxRecord& box = boxes()[0];
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.caption, "Value out of range");
    EXPECT_EQ(box.style, UINT(MB_ICONSTOP | MB_OK));
    EXPECT_EQ(box.owner, focus_at_ok);
    EXPECT_FALSE(result.has_value()) << "the dialog stays open";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.refused));
    LRESULT selection = SendDlgItemMessage(dialog, c.refused, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), GetWindowTextLength(GetDlgItem(dialog, c.refused)));
    EXPECT_TRUE(saver_lines().empty()) << "nothing written";
}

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

TEST_F(WormsDialogTest, CancelAfterARefusalChangesNothing) {
    set("Num Worms", "4");
    HWND dialog = open();
    type(dialog, WORMS_COUNT_CONTROL, "0");
    click(dialog, WORMS_ENABLED_CONTROL);
    press_ok();
    user.answer(IDOK);
    user.run();
    user.press(VK_ESCAPE);
    user.run();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(saver_lines(), (std::vector<std::string>{"Num Worms=4"}));
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->enabled);
}

}  // namespace
