#include "control_fixture.h"

namespace platform::testing {
namespace {

// BWCC.DLL's dialog class leaves its frame to the default handling, so a "BorDlg" window is
// framed and captioned as any dialog is.
class BorDlgFrameTest : public ControlTest {
  protected:
    void SetUp() override {
        config().package_dir = VELORA_PACKAGE_DIR;
        ControlTest::SetUp();
        ASSERT_GE(LoadLibrary("Z:\\BWCC.DLL").value(), 32) << "BWCC.DLL did not load";
    }
};

TEST_F(BorDlgFrameTest, ABorDlgWindowShowsItsFrameAndCaption) {
    HWND dialog;
    task("dialog", [&] {
        dialog = CreateWindow("BorDlg", "Wild Forest", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20,
                              180, 120, HWND(), HMENU(), instance(), nullptr);
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) {
            DispatchMessage(&msg);
        }
        return 0;
    });
    settle();
    HDC screen = GetDC(HWND());
    EXPECT_EQ(GetPixel(screen, 20, 60), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(GetPixel(screen, 25, 30), GetSysColor(COLOR_ACTIVECAPTION));
    ReleaseDC(HWND(), screen);
}

}  // namespace
}  // namespace platform::testing
