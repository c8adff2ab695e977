// Message boxes shown as windows: drawn centred on the screen, modal, answered with the keyboard
// or the mouse, and captured to PNG through the headless display.
#include "display/headless_display.h"
#include "display/png_file.h"
#include "user/input/system_input.h"
#include "user/message_box/box_layout.h"
#include "user/message_box/box_window.h"
#include "user/message_box/message_boxes.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// One key press, with Shift held around it if asked.
struct Key {
    int virtual_key;
    bool shift = false;
};

// Fixture for boxes shown as real windows. A test calls ask() to put a box up, drives it with
// press() or mouse input, and then reads answer, which stays empty while the box is waiting.
class MessageBoxWindowTest : public UserTest {
  protected:
    void SetUp() override {
        register_class("Test");
        // Without this presenter MessageBox would not open the window that box_window() looks for.
        session().service<MessageBoxes>().set_presenter(present_in_window);
    }

    static HWND box_window() { return FindWindow("#MessageBox", nullptr); }
    void ask(LPCSTR text, LPCSTR caption, UINT style, HWND* owner = nullptr) {
        // MessageBox does not return until the box is answered, so it runs in its own task. The
        // text and caption pointers and the owner pointer are used inside that task, so what they
        // point to must still be there when it runs.
        task("asker", [this, text, caption, style, owner] {
            HWND made = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
            if (owner) {
                *owner = made;
            }
            answer = MessageBox(made, text, caption, style);
            DestroyWindow(made);
            return 0;
        });
        // Idle here means the box is up and waiting. The line that stores the answer runs during a
        // later press or click.
        run_expecting(RunOutcome::Idle);
    }
    void press(const Key& key) {
        SystemInput& input = session().service<SystemInput>();
        // Shift goes down before the key and up after it, so the key is handled as shifted and
        // Shift does not stay held for the next press.
        if (key.shift) {
            input.key(VK_SHIFT, true);
        }
        input.key(key.virtual_key, true);
        input.key(key.virtual_key, false);
        if (key.shift) {
            input.key(VK_SHIFT, false);
        }
        scheduler().run_until_idle();
    }
    // The screen position of a button's centre, as the box lays it out.
    POINT button_centre(const char* text, const char* caption, UINT style, size_t index) {
        // The layout is computed afresh and not read from the open box, so text, caption and style
        // must equal those given to ask().
        MessageBoxRecord record;
        record.text = text;
        record.shown_caption = caption;
        record.style = style;
        HDC screen = GetDC(HWND());
        // The layout is worked out against this device context, so its font is chosen before the
        // call.
        SelectObject(screen, GetStockObject(SYSTEM_FONT));
        BoxLayout layout = lay_out_message_box(record, screen);
        ReleaseDC(HWND(), screen);
        POINT client{0, 0};
        ClientToScreen(box_window(), &client);
        const RECT& button = layout.buttons.at(index).rect;
        // The client origin plus the midpoint of the button's edges: with the origin at x 100 and
        // a button from 10 to 50, the result is 130. The casts are needed because the sums are int
        // and braces do not allow narrowing.
        return {int16_t(client.x + (button.left + button.right) / 2),
                int16_t(client.y + (button.top + button.bottom) / 2)};
    }

    std::optional<int> answer;
};

TEST_F(MessageBoxWindowTest, IsACentredWindowThatKeepsItsOwnerDisabledUntilAnswered) {
    HWND owner;
    ask("Disk full.", "Copy", MB_OKCANCEL | MB_ICONSTOP, &owner);
    HWND box = box_window();
    ASSERT_TRUE(box);
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_FALSE(IsWindowEnabled(owner));
    char caption[16];
    GetWindowText(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Copy");
    RECT placed;
    GetWindowRect(box, &placed);
    // Comparing the sum of both edges with the screen width avoids halving. A box 101 wide on a
    // 640 screen sits at 269 to 370, whose sum 639 is off by one, hence the tolerance.
    EXPECT_LE(std::abs(placed.left + placed.right - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs(placed.top + placed.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);

    press({VK_RETURN});
    EXPECT_EQ(answer, IDOK);
    EXPECT_FALSE(IsWindow(box));
    // Once answered, the asker destroys its window and returns, so no task is left.
    run_expecting(RunOutcome::AllExited);
}

TEST_F(MessageBoxWindowTest, TheOwnerIsEnabledAndActiveAgainAfterwards) {
    HWND owner;
    std::optional<BOOL> enabled_after;
    std::optional<HWND> active_after;
    // Does not use ask(), because the owner's state must be read after MessageBox returns and
    // before the owner is destroyed.
    task("asker", [&] {
        owner = create("Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetActiveWindow(owner);
        answer = MessageBox(owner, "Saved.", "Notes", MB_OK);
        enabled_after = IsWindowEnabled(owner);
        active_after = GetActiveWindow();
        DestroyWindow(owner);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    press({VK_ESCAPE});
    EXPECT_EQ(answer, IDOK) << "Esc answers OK in a box with only OK";
    EXPECT_EQ(enabled_after, TRUE);
    EXPECT_EQ(active_after, owner);
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters
// and digits.
struct KeyCase {
    const char* name;
    UINT style;
    std::vector<Key> keys;
    int answer;
};

class MessageBoxKeyTest : public MessageBoxWindowTest,
                          public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeyTest, AnswersWithTheButtonTheKeysChoose) {
    ask("Go on?", "Setup", GetParam().style);
    // Each press runs the session until idle before the next key. For MB_YESNO with Escape then N,
    // an Escape that closed the box would leave something other than IDNO. For MB_YESNOCANCEL, Tab
    // moves from Yes to No and Enter then gives IDNO.
    for (const Key& key : GetParam().keys) {
        press(key);
    }
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeyTest,
    ::testing::Values(
        KeyCase{"EnterPressesTheDefault", MB_OKCANCEL, {{VK_RETURN}}, IDOK},
        KeyCase{
            "TheSecondButtonCanBeTheDefault", MB_OKCANCEL | MB_DEFBUTTON2, {{VK_RETURN}}, IDCANCEL},
        KeyCase{"EscapeCancels", MB_OKCANCEL, {{VK_ESCAPE}}, IDCANCEL},
        KeyCase{"EscapeDoesNothingWithoutCancel", MB_YESNO, {{VK_ESCAPE}, {'N'}}, IDNO},
        KeyCase{"TabMovesTheFocus", MB_YESNOCANCEL, {{VK_TAB}, {VK_RETURN}}, IDNO},
        KeyCase{
            "ShiftTabMovesItBack", MB_YESNO | MB_DEFBUTTON2, {{VK_TAB, true}, {VK_RETURN}}, IDYES},
        KeyCase{"ArrowsAndSpace", MB_RETRYCANCEL, {{VK_RIGHT}, {VK_SPACE}}, IDCANCEL},
        KeyCase{"AButtonsLetter", MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, {{'I'}}, IDIGNORE}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST_F(MessageBoxWindowTest, AClickIsPressAndReleaseOnTheSameButton) {
    ask("Replace the file?", "Copy", MB_YESNO | MB_ICONQUESTION);
    SystemInput& input = session().service<SystemInput>();
    // Index 0 is Yes and index 1 is No, in the order the buttons are laid out.
    POINT yes = button_centre("Replace the file?", "Copy", MB_YESNO | MB_ICONQUESTION, 0);
    POINT no = button_centre("Replace the file?", "Copy", MB_YESNO | MB_ICONQUESTION, 1);
    input.mouse(WM_LBUTTONDOWN, yes);
    input.mouse(WM_LBUTTONUP, no);
    scheduler().run_until_idle();
    EXPECT_FALSE(answer.has_value()) << "released away from the button it pressed";
    input.mouse(WM_LBUTTONDOWN, no);
    input.mouse(WM_LBUTTONUP, no);
    scheduler().run_until_idle();
    EXPECT_EQ(answer, IDNO);
}

TEST_F(MessageBoxWindowTest, ASystemModalBoxDisablesEveryOtherTasksWindows) {
    HWND elsewhere;
    serving_task("other", elsewhere, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    run_expecting(RunOutcome::Idle);
    ask("Insert the next disk.", "Setup", MB_OK | MB_SYSTEMMODAL);
    // This window belongs to a task that has nothing to do with the box, so being disabled shows
    // the reach of MB_SYSTEMMODAL.
    EXPECT_FALSE(IsWindowEnabled(elsewhere));
    press({VK_RETURN});
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(IsWindowEnabled(elsewhere));
    PostMessage(elsewhere, WM_QUIT, 0, 0);
}

TEST_F(MessageBoxWindowTest, IsCapturedToPngAsDrawn) {
    ask("The saver needs a newer Velora.", "Version Error", MB_OK | MB_ICONHAND);
    HWND box = box_window();
    // Paints whatever is still pending, so that the saved pixels show the finished box.
    UpdateWindow(box);
    std::filesystem::path png = drive_c() / "box.png";
    auto& display = session().service<display::HeadlessDisplay>();
    // save_png returns a failure text, so an empty optional means success.
    ASSERT_EQ(display.save_png(png), std::nullopt);
    std::optional<display::Frame> saved = display::read_png(png);
    ASSERT_TRUE(saved.has_value());
    RECT placed;
    GetWindowRect(box, &placed);
    // Takes coordinates relative to the box's top left corner, while the picture covers the whole
    // screen.
    auto colour = [&](int x, int y) { return saved->at(placed.left + x, placed.top + y); };
    const auto caption = gdi::Rgb::of(GetSysColor(COLOR_ACTIVECAPTION));
    const auto body = gdi::Rgb::of(GetSysColor(COLOR_WINDOW));
    const auto frame = gdi::Rgb::of(GetSysColor(COLOR_WINDOWFRAME));
    const auto system_box = gdi::Rgb::of(GetSysColor(COLOR_BTNFACE));
    // A dialog's frame: a band in the caption colour between two frame lines, the caption
    // inside it with the system menu box at its left end.
    const int band = GetSystemMetrics(SM_CXDLGFRAME);
    // The points go inwards: the outer frame line, the band beside it, the system menu box just
    // inside the band, the caption past that box, and the body just above the bottom band.
    EXPECT_EQ(colour(0, 0), frame);
    EXPECT_EQ(colour(1, 20), caption);
    EXPECT_EQ(colour(band + 1, band + 1), system_box);
    EXPECT_EQ(colour(band + GetSystemMetrics(SM_CXSIZE) + 4, band + 2), caption);
    EXPECT_EQ(colour(band + 1, placed.bottom - placed.top - band - 2), body);
    // WS_CAPTION is made of two style bits, so the masked value is compared whole; a test for
    // nonzero would pass with just one of them.
    EXPECT_EQ(GetWindowLong(box, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    press({VK_RETURN});
    EXPECT_EQ(answer, IDOK);
}

}  // namespace
}  // namespace platform::testing
