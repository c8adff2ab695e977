/*
 * Checks how windows of the "BorDlg" class and the controls inside them are painted, by reading
 * pixels back from the screen. The fixture loads BWCC.DLL, a task then creates the window and
 * stays in a message loop, and the test body reads colours once settle() returns. The frame test
 * creates a bare window, while the face tests build a dialog from a template with a single control
 * and repeat for several control classes.
 */
#include "control_fixture.h"
#include "user/dialog/dialog_builder.h"

namespace platform::testing {
namespace {

// BWCC.DLL's dialog class leaves its frame to the default handling, so a "BorDlg" window is
// framed and captioned as any dialog is.
class BorDlgFrameTest : public ControlTest {
  protected:
    void SetUp() override {
        // The package directory is set before the base set-up, so it is in place by the time
        // LoadLibrary looks for the library.
        config().package_dir = VELORA_PACKAGE_DIR;
        ControlTest::SetUp();
        // LoadLibrary reports failure as a value below 32, so 32 or more means a usable module
        // handle.
        ASSERT_GE(LoadLibrary("Z:\\BWCC.DLL").value(), 32) << "BWCC.DLL did not load";
    }
};

TEST_F(BorDlgFrameTest, ABorDlgWindowShowsItsFrameAndCaption) {
    HWND dialog;
    task("dialog", [&] {
        dialog = CreateWindow("BorDlg", "Wild Forest", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20,
                              180, 120, HWND(), HMENU(), instance(), nullptr);
        // The loop keeps the task alive. A task that returned here would take its window with it
        // before the pixels are read.
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) {
            DispatchMessage(&msg);
        }
        return 0;
    });
    settle();
    HDC screen = GetDC(HWND());
    // The window's corner is at (20, 20), so column 20 is its outermost left column, and row 60
    // lies well below the caption. The next sample, 5 across and 10 down from the corner, falls
    // inside the caption bar.
    EXPECT_EQ(GetPixel(screen, 20, 60), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(GetPixel(screen, 25, 30), GetSysColor(COLOR_ACTIVECAPTION));
    ReleaseDC(HWND(), screen);
}

// A control of a "BorDlg" dialog that chooses no colours and the point of its client area, right
// of any label, where the face behind the text shows.
struct FaceCase {
    const char* name;
    const char* window_class;
    DWORD style;
    bool on_the_face = true;  // else on the window colour, as fields are
};

class BorDlgFaceTest : public BorDlgFrameTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(BorDlgFaceTest, ControlBackgroundIsTheDialogFace) {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_VISIBLE;
    dialog.box = {0, 0, 160, 100};
    dialog.window_class = "BorDlg";
    DialogItemTemplate item;
    item.box = {10, 10, 120, 12};
    item.id = 3;
    item.style = WS_CHILD | WS_VISIBLE | GetParam().style;
    item.window_class = GetParam().window_class;
    item.text = "&Enabled";
    dialog.items = {item};
    HWND made;
    task("dialog", [&] {
        DialogRequest request;
        request.instance = instance();
        made = build_dialog(request, dialog);
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) {
            DispatchMessage(&msg);
        }
        return 0;
    });
    settle();
    ASSERT_TRUE(made);
    HWND control = GetDlgItem(made, 3);
    RECT client;
    GetClientRect(control, &client);
    // The point (2, 2) is clear of the control, whose box starts at (10, 10) in dialog units. The
    // face is first pinned to a fixed grey, so a dialog and control that share one wrong colour
    // still fail.
    COLORREF face = pixel(made, 2, 2);
    EXPECT_EQ(face, RGB(192, 192, 192)) << "the library's light grey";
    COLORREF expected = GetParam().on_the_face ? face : GetSysColor(COLOR_WINDOW);
    // Two samples are taken, near the right edge at mid-height and at mid-width on the top row, so
    // a control that fills just the area behind its label is caught.
    EXPECT_EQ(pixel(control, client.right - 2, client.bottom / 2), expected);
    EXPECT_EQ(pixel(control, client.right / 2, 0), expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, BorDlgFaceTest,
                         ::testing::Values(FaceCase{"BorCheck", "BorCheck", BS_AUTOCHECKBOX},
                                           FaceCase{"BorRadio", "BorRadio", BS_RADIOBUTTON},
                                           FaceCase{"CheckBox", "button", BS_AUTOCHECKBOX},
                                           FaceCase{"RadioButton", "button", BS_AUTORADIOBUTTON},
                                           FaceCase{"Static", "static", SS_LEFT},
                                           FaceCase{"Edit", "edit", ES_AUTOHSCROLL, false}),
                         [](const ::testing::TestParamInfo<FaceCase>& face) {
                             // The test name comes from the case's own name, not its window class,
                             // because "button" occurs twice and the names in a suite must be
                             // unique.
                             return std::string(face.param.name);
                         });

}  // namespace
}  // namespace platform::testing
