// The colours a dialog procedure chooses with WM_CTLCOLOR: a brush it answers fills the dialog's
// background or a control's, 0 leaves the system colours.
#include "dialog_fixture.h"

namespace platform::testing {
namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

struct ColorCase {
    const char* name;
    // An empty value equals no kind, so the "None" case lets each WM_CTLCOLOR through to
    // recording_dialog, which answers 0.
    std::optional<WORD> answered;  // the kind the procedure answers with its brush
    COLORREF brush_color;
    bool label_painted;  // with the brush; otherwise in the window colour
    bool dialog_painted;
};

class DialogColors : public DialogTest, public ::testing::WithParamInterface<ColorCase> {
  protected:
    // Takes client coordinates of the window but reads the screen, so it sees what was finally
    // shown there, including anything painted on top.
    static COLORREF screen_pixel(HWND hwnd, int x, int y) {
        POINT point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(hwnd, &point);
        HDC screen = GetDC(HWND());
        COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(HWND(), screen);
        return color;
    }
};

TEST_P(DialogColors, TheBrushTheProcedureAnswersFillsThatBackground) {
    const ColorCase& colors = GetParam();
    HBRUSH brush = CreateSolidBrush(colors.brush_color);
    on_dialog([&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<BOOL> {
        if (message == WM_CTLCOLOR && colors.answered == HIWORD(lparam)) {
            // The brush handle itself is the answer, passed through the BOOL that a dialog
            // procedure returns.
            return static_cast<BOOL>(brush.value());
        }
        return std::nullopt;
    });
    std::optional<int> result;
    run_dialog("COLORED", result);
    // The task idles with the dialog still up, so painting is done and the pixels can be read.
    run_expecting(RunOutcome::Idle);
    HWND dialog = dialog_up();
    HWND label = GetDlgItem(dialog, IDC_COLORED_LABEL);
    RECT area;
    GetClientRect(label, &area);
    auto expected = [&](bool painted) {
        return painted ? colors.brush_color : GetSysColor(COLOR_WINDOW);
    };
    // Samples near the bottom right corner, away from where the label's text begins. The right and
    // bottom edges are exclusive: in an area 100 wide, x is 98 and the last column is 99.
    EXPECT_EQ(screen_pixel(label, area.right - 2, area.bottom - 2), expected(colors.label_painted));
    GetClientRect(dialog, &area);
    EXPECT_EQ(screen_pixel(dialog, area.right - 2, area.bottom - 2),
              expected(colors.dialog_painted));

    std::vector<WORD> kinds;
    for (const Received& entry : dialog_messages()) {
        if (entry.message == WM_CTLCOLOR) {
            EXPECT_NE(entry.wparam, 0) << "the context to paint with";
            kinds.push_back(HIWORD(entry.lparam));
            // The low word of lparam is the window being painted and the high word the kind of
            // background.
            EXPECT_EQ(HWND(LOWORD(entry.lparam)),
                      HIWORD(entry.lparam) == CTLCOLOR_DLG ? dialog : label);
        }
    }
    // Exact list: one question for the dialog, then one for the label, whatever the procedure
    // answered.
    EXPECT_EQ(kinds, (std::vector<WORD>{CTLCOLOR_DLG, CTLCOLOR_STATIC}));
    DeleteObject(brush);
}

// In the "Label" case only CTLCOLOR_STATIC gets the red brush, so the label turns red while the
// dialog keeps the window colour.
INSTANTIATE_TEST_SUITE_P(Answers, DialogColors,
                         ::testing::Values(ColorCase{"None", std::nullopt, red, false, false},
                                           ColorCase{"Label", CTLCOLOR_STATIC, red, true, false},
                                           ColorCase{"Dialog", CTLCOLOR_DLG, blue, false, true}),
                         [](const ::testing::TestParamInfo<ColorCase>& each) {
                             return std::string(each.param.name);
                         });

}  // namespace
}  // namespace platform::testing
