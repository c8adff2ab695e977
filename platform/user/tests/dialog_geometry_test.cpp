// Dialog geometry: template coordinates in dialog units become pixels through the dialog font's
// base units (Helv: 6 × 12, the system font: 7 × 14), each rounded to the nearest pixel.
#include "dialog_fixture.h"

namespace platform::testing {
namespace {

// Windows made through make() and popup() are recorded in `made` and destroyed in TearDown, so a
// test that stops early still cleans up after itself.
class DialogGeometryTest : public DialogTest {
  protected:
    void TearDown() override {
        // Creation order puts an owner ahead of the dialog it owns.
        for (HWND hwnd : made) {
            DestroyWindow(hwnd);
        }
    }
    HWND make(LPCSTR name, HWND owner = HWND()) {
        HWND dialog = CreateDialog(module(), name, owner, recording_dialog);
        made.push_back(dialog);
        return dialog;
    }
    // The class "Test" must be registered before this is called. With neither border nor caption,
    // the window's client area starts at its own x and y, which keeps the owner arithmetic below
    // simple.
    HWND popup(int x, int y, int width, int height) {
        HWND hwnd = CreateWindow("Test", "", WS_POPUP | WS_VISIBLE, x, y, width, height, HWND(),
                                 HMENU(), instance(), nullptr);
        made.push_back(hwnd);
        return hwnd;
    }
    static RECT window_rect(HWND hwnd) {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    // A control's rectangle in its dialog's client coordinates.
    static RECT control_rect(HWND dialog, int id) {
        RECT rect = window_rect(GetDlgItem(dialog, id));
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        // ClientToScreen turned 0, 0 into the screen position of the client area, so subtracting
        // it leaves client coordinates. The subtraction is done in int, and the casts bring each
        // edge back to 16 bits, which braces would not do implicitly.
        return {int16_t(rect.left - origin.x), int16_t(rect.top - origin.y),
                int16_t(rect.right - origin.x), int16_t(rect.bottom - origin.y)};
    }
    static void expect_rect(const RECT& seen, const RECT& expected, const char* what) {
        EXPECT_EQ(seen.left, expected.left) << what;
        EXPECT_EQ(seen.top, expected.top) << what;
        EXPECT_EQ(seen.right, expected.right) << what;
        EXPECT_EQ(seen.bottom, expected.bottom) << what;
    }

    std::vector<HWND> made;
};

struct MappingCase {
    RECT units;
    RECT pixels;
};

TEST_F(DialogGeometryTest, MapDialogRectRoundsEachEdgeToTheNearestPixel) {
    register_class("Test");
    HWND dialog = make("DialogBox");
    // With 6 × 12 base units a pixel value is x * 6 / 4 or y * 12 / 8, so both axes scale by 1.5.
    // Halves round away from zero: 1 gives 1.5 and then 2, while -1 gives -2 and -3 gives -5.
    for (const MappingCase& c :
         {MappingCase{{0, 0, 4, 8}, {0, 0, 6, 12}}, MappingCase{{1, 1, 3, 3}, {2, 2, 5, 5}},
          MappingCase{{-1, -3, 2, 5}, {-2, -5, 3, 8}},
          MappingCase{{10, 20, 130, 110}, {15, 30, 195, 165}}}) {
        RECT rect = c.units;
        MapDialogRect(dialog, &rect);
        expect_rect(rect, c.pixels, "mapped");
    }
    RECT untouched{1, 2, 3, 4};
    MapDialogRect(HWND(0x4242), &untouched);
    expect_rect(untouched, {1, 2, 3, 4}, "not a dialog");
}

TEST_F(DialogGeometryTest, TheTemplatesFontSetsTheSizesOfTheDialogAndItsControls) {
    register_class("Test");
    HWND dialog = make("DialogBox");
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 180) << "120 units of a 6-pixel font";
    EXPECT_EQ(client.bottom, 135) << "90 units of a 12-pixel font";
    RECT outer = window_rect(dialog);
    // The template's origin 10, 20 becomes 15, 30. Its size is that of the client area checked
    // above, and the frame lies outside it.
    EXPECT_EQ(outer.left, 15);
    EXPECT_EQ(outer.top, 30);
    // 36 * 1.5 is 54 and 3 * 1.5 is 4.5, rounded to 5. Adding the size, 90 × 18, gives the right
    // and bottom edges 144 and 23.
    expect_rect(control_rect(dialog, IDC_NAME), {54, 5, 144, 23}, "36, 3, 60 × 12");
    expect_rect(control_rect(dialog, IDOK), {15, 105, 75, 126}, "10, 70, 40 × 14");
}

TEST_F(DialogGeometryTest, WithoutAFontTheSystemFontsUnitsApply) {
    register_class("Test");
    // These units are 7 wide and 16 high, so x scales by 7 / 4 and y by 2: the control at 4, 4
    // lands on 7, 8 and its 40 × 10 units become 70 × 20 pixels.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(7, 16));
    HWND dialog = make(MAKEINTRESOURCE(2));
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 175);
    EXPECT_EQ(client.bottom, 120);
    expect_rect(control_rect(dialog, IDC_RED), {7, 8, 77, 28}, "4, 4, 40 × 10");
}

TEST_F(DialogGeometryTest, APopUpIsPlacedRelativeToItsOwnerAndKeptOnTheScreen) {
    register_class("Test");
    HWND near_owner = popup(50, 60, 100, 50);
    RECT placed = window_rect(make("DialogBox", near_owner));
    // The owner's 50, 60 plus the template's 15, 30 gives 65, 90.
    EXPECT_EQ(placed.left, 65);
    EXPECT_EQ(placed.top, 90);
    // Unadjusted, the dialog would start at 615, 480. It has to move back until its right and
    // bottom edges meet those of the screen.
    HWND far_owner = popup(600, 450, 30, 20);
    RECT kept = window_rect(make("DialogBox", far_owner));
    EXPECT_EQ(kept.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(kept.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(DialogGeometryTest, ControlsComeInTemplateOrderWithTheDialogsFont) {
    HWND dialog = make("DialogBox");
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // GetDlgCtrlID reports the id -1 as 0xFFFF, and the cast turns it back into -1 for the
        // comparison.
        ids.push_back(static_cast<int16_t>(GetDlgCtrlID(child)));
        EXPECT_EQ(SendMessage(child, WM_GETFONT, 0, 0), SendMessage(dialog, WM_GETFONT, 0, 0));
    }
    EXPECT_EQ(ids, (std::vector<int>{IDC_LABEL, IDC_NAME, IDC_FAST, IDC_SKIP, IDC_COUNT, -1, -1,
                                     IDOK, IDCANCEL}));
    // Without this check the comparisons in the loop would also pass if no window had a font at
    // all, as 0 equals 0.
    EXPECT_NE(SendMessage(dialog, WM_GETFONT, 0, 0), 0);

    HWND plain = make(MAKEINTRESOURCE(2));
    EXPECT_EQ(SendMessage(plain, WM_GETFONT, 0, 0), 0) << "no FONT: the system font";
    EXPECT_EQ(SendDlgItemMessage(plain, IDC_RED, WM_GETFONT, 0, 0), 0) << "no WM_SETFONT sent";
}

}  // namespace
}  // namespace platform::testing
