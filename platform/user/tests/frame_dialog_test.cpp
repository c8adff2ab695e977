// A dialog's frame as the template gives it: a modal frame round the caption, drawn on the
// screen, and the picture of it written into the build folder.
#include <filesystem>

#include "dialog_fixture.h"
#include "display/headless_display.h"

namespace platform::testing {
namespace {

class FrameDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        register_class("Test");
    }

    // The coordinates count from the window's top-left corner, frame included, and the colour is
    // read from the screen rather than the window's own context, so frame pixels can be reached.
    static COLORREF pixel_of(HWND hwnd, int x, int y) {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        HDC screen = GetDC(HWND());
        COLORREF color = GetPixel(screen, rect.left + x, rect.top + y);
        ReleaseDC(HWND(), screen);
        return color;
    }
};

TEST_F(FrameDialogTest, AModalFrameDialogHasADialogFrameRoundItsCaption) {
    std::optional<int> result;
    run_dialog("FRAMED", result);
    run_expecting(RunOutcome::Idle);
    HWND dialog = dialog_up();
    RECT window;
    GetWindowRect(dialog, &window);
    RECT client;
    GetClientRect(dialog, &client);
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    // A client rectangle starts at (0, 0), so client.right is the client's width and the
    // difference is the left and right frames together.
    EXPECT_EQ(window.right - window.left - client.right, 2 * frame);
    EXPECT_EQ(window.bottom - window.top - client.bottom,
              2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
    // Row 40 is below the caption, so these two columns belong to the left frame alone: its outer
    // line, then its coloured band.
    EXPECT_EQ(pixel_of(dialog, 0, 40), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(pixel_of(dialog, 1, 40), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(pixel_of(dialog, 30, frame + 5), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(pixel_of(dialog, 10, frame + 5), GetSysColor(COLOR_BTNFACE)) << "the system box";

    // The checks above do not stop the test, so the picture is written even when a colour is
    // wrong.
    auto& display = session().service<display::HeadlessDisplay>();
    EXPECT_EQ(display.save_png(std::filesystem::path(CONTROL_PICTURE_DIR) / "framed_dialog.png"),
              std::nullopt);
}

}  // namespace
}  // namespace platform::testing
