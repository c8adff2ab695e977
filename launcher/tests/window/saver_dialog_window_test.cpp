// A screen saver's settings dialog in the launcher's window on a real (virtual) X display: a
// person toggles FADE's check box and presses OK, by keyboard or with the mouse, and the module
// writes its setting to WIN.INI. Run under xvfb-run.
#include <functional>

#include "launcher/tests/window/sdl_events.h"
#include "launcher/tests/window/window_host_fixture.h"
#include "launcher/window_run.h"
#include "standins/velora/saver/saver_dialog.h"
#include "win16.h"

namespace launcher {
namespace {

// The centre of a control of the dialog, in window points (the window shows the screen at the
// dialogs' scale).
POINT window_point_of(HWND dialog, int id) {
    RECT placed;
    GetWindowRect(GetDlgItem(dialog, id), &placed);
    return POINT{int16_t((placed.left + placed.right) / 2 * dialog_window_scale),
                 int16_t((placed.top + placed.bottom) / 2 * dialog_window_scale)};
}

struct PersonCase {
    const char* name;
    std::function<void(HWND dialog)> act;  // untick "Enabled" (control 3), then OK
};

class SaverDialogWindowTest : public testing::WindowHostTest,
                              public ::testing::WithParamInterface<PersonCase> {
  protected:
    SaverDialogWindowTest() : WindowHostTest(VELORA_PACKAGE_DIR) {}
};

TEST_P(SaverDialogWindowTest, APersonChangesTheSettingAndOkStoresIt) {
    std::optional<velora_host::SaverDialogEnd> end;
    std::string failure;
    bool done = false;
    session().shell().in_host_task([&] {
        std::optional<velora_host::SaverLibrary> library =
            velora_host::SaverLibrary::load("Z:\\FADE.SAV", failure);
        if (library) {
            end = velora_host::run_saver_dialog(*library, session().shell().window(), failure);
        }
        done = true;
    });
    bool acted = false;
    WindowRun window;
    window.scale = dialog_window_scale;
    window.finished = [&] {
        HWND dialog = FindWindow("BorDlg", nullptr);
        if (!acted && dialog && IsWindowVisible(dialog)) {
            GetParam().act(dialog);
            acted = true;
        }
        return done;
    };
    ASSERT_TRUE(show_in_window(platform::Session::current(), window));
    ASSERT_EQ(end, velora_host::SaverDialogEnd::Confirmed) << failure;
    char stored[8] = {};
    GetProfileString("Idle Visions", "Fade On", "?", stored, sizeof stored);
    EXPECT_STREQ(stored, "n");
}

INSTANTIATE_TEST_SUITE_P(Person, SaverDialogWindowTest,
                         ::testing::Values(PersonCase{"Keyboard",
                                                      [](HWND) {
                                                          // The check box has the focus: Space
                                                          // unticks it.
                                                          testing::push_keystroke(SDLK_SPACE);
                                                          testing::push_keystroke(SDLK_RETURN);
                                                      }},
                                           PersonCase{"Mouse",
                                                      [](HWND dialog) {
                                                          POINT check = window_point_of(dialog, 3);
                                                          POINT ok = window_point_of(dialog, IDOK);
                                                          testing::push_click(check.x, check.y);
                                                          testing::push_click(ok.x, ok.y);
                                                      }}),
                         [](const auto& person) { return std::string(person.param.name); });

}  // namespace
}  // namespace launcher
