/*
 * Runs modules' settings dialogs through the host and checks how they end, what stays loaded and
 * how they look. open_dialog returns while the dialog is still up, so a test can inspect its
 * controls and then close it with a key or a button; run() and leaks() tell the rest once the
 * host's task has finished. The look test repeats for three modules.
 */
#include <gtest/gtest.h>

#include "savers/testing/saver_dialog_test.h"

namespace velora_host {
namespace {

class SaverDialogRunTest : public testing::SaverDialogTest {};

TEST_F(SaverDialogRunTest, EscapeCancelsAndTheRunReleasesWhatItLoaded) {
    open_dialog("Z:\\FADE.SAV");
    ASSERT_TRUE(IsWindow(dialog())) << run().error;
    EXPECT_TRUE(GetModuleHandle("BWCC")) << "the control library is loaded for the dialog";
    press_key(VK_ESCAPE);
    EXPECT_TRUE(run().finished);
    EXPECT_EQ(run().end, SaverDialogEnd::Cancelled);
    // Both the control library and the module must be gone once the host's task has ended.
    EXPECT_FALSE(GetModuleHandle("BWCC"));
    EXPECT_FALSE(GetModuleHandle("FADE"));
    EXPECT_TRUE(leaks().empty());
}

TEST_F(SaverDialogRunTest, AModuleWithoutTheTemplateIsReportedInWords) {
    session();
    put_test_module("TESTSAVR.SAV");
    open_dialog("C:\\TESTSAVR.SAV");
    EXPECT_TRUE(run().finished);
    // No end is recorded when the dialog never came up; the reason is in error instead.
    EXPECT_FALSE(run().end.has_value());
    EXPECT_EQ(run().error,
              "cannot show the settings dialog of \"Test pattern\": its template 1 is missing or "
              "names a class that is not registered");
    EXPECT_FALSE(GetModuleHandle("BWCC"));
}

// Each module's settings dialog as drawn: every label fits its control in the control's font,
// and OK and Cancel carry their glyphs.
class SaverDialogLookTest : public testing::SaverDialogTest,
                            public ::testing::WithParamInterface<const char*> {
  protected:
    // The room a control's text has: a check box's mark and its gap, a push button's outline
    // and bevels on both sides, taken off its width.
    static int room_for_text(HWND control, const std::string& window_class) {
        RECT client;
        GetClientRect(control, &client);
        // The mark and its gap take 16 pixels, so a check box 100 wide leaves 84 for its text.
        if (window_class == "BorCheck") {
            return client.right - 16;
        }
        // A button 63 wide leaves 53; a static control keeps its whole width.
        return window_class == "BorBtn" ? client.right - 10 : client.right;
    }
    static int text_width(HWND control, const std::string& text) {
        HDC screen = GetDC(HWND());
        // The width depends on the font, so the control's own is selected for measuring and the
        // old one put back before the context is released.
        HGDIOBJ original =
            SelectObject(screen, HFONT(WORD(SendMessage(control, WM_GETFONT, 0, 0))));
        int width = LOWORD(GetTextExtent(screen, text.c_str(), int(text.size())));
        SelectObject(screen, original);
        ReleaseDC(HWND(), screen);
        return width;
    }
    int pixels_of(HWND control, COLORREF color) {
        RECT client;
        GetClientRect(control, &client);
        HDC dc = GetDC(control);
        int count = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                count += GetPixel(dc, x, y) == color;
            }
        }
        ReleaseDC(control, dc);
        return count;
    }
};

TEST_P(SaverDialogLookTest, EveryLabelFitsItsControlAndOkAndCancelCarryTheirGlyphs) {
    open_dialog(GetParam());
    ASSERT_TRUE(IsWindow(dialog())) << run().error;
    int labels = 0;
    for (HWND child = GetWindow(dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = "";
        GetClassName(child, name, sizeof name);
        std::string window_class = name;
        // The comparison minds case, so both spellings of the static class are listed.
        if (window_class != "Static" && window_class != "static" && window_class != "BorCheck" &&
            window_class != "BorBtn") {
            continue;
        }
        char buffer[80] = "";
        GetWindowText(child, buffer, sizeof buffer);
        std::string label;
        // An ampersand marks the shortcut letter and is not drawn, so "&Speed" is measured as
        // "Speed".
        for (const char* c = buffer; *c; ++c) {
            if (*c != '&') {
                label += *c;
            }
        }
        EXPECT_LE(text_width(child, label), room_for_text(child, window_class)) << label;
        ++labels;
    }
    // Guards against a loop that matched no class and so checked nothing.
    EXPECT_GE(labels, 5);
    EXPECT_GT(pixels_of(control(IDOK), RGB(0, 128, 0)), 5) << "a green check";
    EXPECT_GT(pixels_of(control(IDCANCEL), RGB(255, 0, 0)), 5) << "a red cross";
    // Ends the dialog so that the host's task can finish.
    press(IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Modules, SaverDialogLookTest,
                         ::testing::Values("Z:\\FADE.SAV", "Z:\\TICKTOCK.SAV", "Z:\\WORMS.SAV"),
                         [](const ::testing::TestParamInfo<const char*>& module) {
                             // Skips the drive and backslash and cuts at the dot, since a test
                             // name may not hold such characters: "Z:\WORMS.SAV" gives "WORMS".
                             std::string name = module.param + 3;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace velora_host
