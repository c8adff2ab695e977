// The mouse and keyboard on a dialog's frame, as a person uses them: dragging by the caption,
// closing by the system box or Alt+F4.
#include <functional>

#include "dialog_fixture.h"
#include "user/harness/scripted_user.h"

namespace platform::testing {
namespace {

class FrameMouseTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        register_class("Test");
    }
};

// Turns window coordinates into the screen coordinates that mouse input takes. The result holds
// only while the window stays where it is. The casts are needed because braces do not allow an int
// to be narrowed silently.
POINT on_window(HWND hwnd, int x, int y) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return {static_cast<int16_t>(rect.left + x), static_cast<int16_t>(rect.top + y)};
}
// Points of the caption in window coordinates: its title, right of the system box, and the box.
constexpr POINT title_point{60, 10};
constexpr POINT system_box_point{10, 10};

// The steps are queued first and carried out by run(), so the messages of the whole drag can be
// compared at once.
TEST_F(FrameMouseTest, DraggingTheCaptionMovesTheDialogOneStepPerMouseMove) {
    ScriptedUser user(session());
    std::optional<int> result;
    run_dialog("FRAMED", result);
    ASSERT_EQ(user.run().outcome, RunOutcome::Idle);
    HWND dialog = dialog_up();
    RECT before;
    GetWindowRect(dialog, &before);
    POINT start = on_window(dialog, title_point.x, title_point.y);
    // Offsets count from where the drag began, not from the previous mouse position. The moves
    // (10, 5) and (30, 20) therefore end at (30, 20), not at (40, 25).
    auto moved = [start](int dx, int dy) {
        return POINT{static_cast<int16_t>(start.x + dx), static_cast<int16_t>(start.y + dy)};
    };
    user.mouse(WM_LBUTTONDOWN, start);
    user.mouse(WM_MOUSEMOVE, moved(10, 5));
    user.mouse(WM_MOUSEMOVE, moved(30, 20));
    user.mouse(WM_LBUTTONUP, moved(30, 20));
    // Clearing after the steps are queued but before they run leaves just the drag's own messages
    // in the list.
    dialog_messages().clear();
    EXPECT_EQ(user.run().outcome, RunOutcome::Idle);
    RECT after;
    GetWindowRect(dialog, &after);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    // Two mouse moves give two pairs of position messages. The button goes up where the second
    // move ended and adds no third pair.
    EXPECT_EQ(dialog_message_kinds({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGING,
                                 WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(GetCapture(), HWND()) << "the capture ends with the drag";
    EXPECT_FALSE(result.has_value());

    // The dialog has moved by (30, 20) since start was taken, so this offset of (40, 20) lands 10
    // pixels right of title_point, at (70, 10) in the window, which is still caption.
    user.mouse(WM_LBUTTONDOWN, moved(40, 20));
    user.mouse(WM_LBUTTONUP, moved(40, 20));
    user.run();
    RECT later;
    GetWindowRect(dialog, &later);
    EXPECT_EQ(later.left, after.left) << "a click on the caption does not move it";
    EXPECT_TRUE(user.faults().empty());
}

// One way of trying to close a dialog. An empty result means that the dialog is still up after the
// steps have run.
struct CloseCase {
    const char* name;
    LPCSTR dialog;
    std::function<void(ScriptedUser&, HWND)> act;
    std::optional<int> result;
};

class FrameClosing : public FrameMouseTest, public ::testing::WithParamInterface<CloseCase> {};

// The first run brings the dialog up and the second carries out the steps that act queues. The
// dialog's handle is fetched between the two, once there is a dialog to aim at.
TEST_P(FrameClosing, TheSystemBoxAndAltF4CloseADialogThatHasASystemMenu) {
    ScriptedUser user(session());
    std::optional<int> result;
    run_dialog(GetParam().dialog, result);
    ASSERT_EQ(user.run().outcome, RunOutcome::Idle);
    GetParam().act(user, dialog_up());
    user.run();
    EXPECT_EQ(result, GetParam().result);
    EXPECT_TRUE(user.faults().empty());
}

// Both presses are given as WM_LBUTTONDOWN, so recognising them as a double click is left to the
// input code.
void double_click(ScriptedUser& user, POINT point) {
    for (int i = 0; i < 2; ++i) {
        user.mouse(WM_LBUTTONDOWN, point);
        user.mouse(WM_LBUTTONUP, point);
    }
}

// Alt goes down before F4 and up after it, so that F4 arrives while Alt is held. The window is not
// needed, as keys are not aimed at a point; the parameter is there to fit CloseCase's act.
void alt_f4(ScriptedUser& user, HWND) {
    user.key(VK_MENU, true);
    user.press(VK_F4);
    user.key(VK_MENU, false);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FrameClosing,
    ::testing::Values(
        CloseCase{"SystemBoxDoubleClick", "FRAMED",
                  [](ScriptedUser& user, HWND dialog) {
                      double_click(user, on_window(dialog, system_box_point.x, system_box_point.y));
                  },
                  IDCANCEL},
        CloseCase{"SystemBoxSingleClick", "FRAMED",
                  [](ScriptedUser& user, HWND dialog) {
                      // The point that closes the dialog on a double click must leave it open on a
                      // single one.
                      POINT point = on_window(dialog, system_box_point.x, system_box_point.y);
                      user.mouse(WM_LBUTTONDOWN, point);
                      user.mouse(WM_LBUTTONUP, point);
                  },
                  std::nullopt},
        CloseCase{"TitleDoubleClick", "FRAMED",
                  [](ScriptedUser& user, HWND dialog) {
                      // A double click counts only on the system box; here it lands on the title
                      // of the same dialog.
                      double_click(user, on_window(dialog, title_point.x, title_point.y));
                  },
                  std::nullopt},
        CloseCase{"AltF4", "FRAMED", alt_f4, IDCANCEL},
        CloseCase{"AltF4WithoutSystemMenu", MAKEINTRESOURCE(2), alt_f4, std::nullopt}),
    [](const ::testing::TestParamInfo<CloseCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace platform::testing
