/*
 * Tests the control classes and the message box that BWCC.DLL provides, by loading the library,
 * creating its controls in a parent window, and checking messages and screen pixels. BwccTest
 * loads the library before each test, and open_control gives most tests one control with id 3.
 * Tests needing several controls open the parent themselves and store it in parent_ when they
 * later ask for clicks. Colours are compared with GetSysColor, so the checks follow the system
 * colours and not fixed values, except for the button glyphs.
 */
#include <optional>
#include <utility>

#include "control_fixture.h"

// The dialog manager's default procedure, present once the platform has a dialog manager.
[[gnu::weak]] LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

namespace platform::testing {
namespace {

// BWCC.DLL loaded from the package folder (drive Z:) into a session with a parent window.
class BwccTest : public ControlTest {
  protected:
    void SetUp() override {
        // The package folder has to be in the configuration before the base class starts the
        // session, and the library can be loaded only after that.
        config().package_dir = VELORA_PACKAGE_DIR;
        ControlTest::SetUp();
        library_ = LoadLibrary("Z:\\BWCC.DLL");
        // LoadLibrary reports failure with a value below 32, so a null check would not be enough.
        ASSERT_GE(library_.value(), 32) << "BWCC.DLL did not load";
    }
    HWND open_control(const char* class_name, const char* text, DWORD style,
                      RECT place = {20, 20, 120, 44}) {
        // The control is made inside the callback, where the parent exists, and the handle is
        // carried out through this variable.
        HWND created;
        parent_ = open_parent(
            [&](HWND parent) { created = control(parent, class_name, text, style, place, 3); });
        return created;
    }
    // Reads what parent_ received, so parent_ must be set first, by open_control or by the test.
    std::vector<WORD> clicks(HWND control) { return notifications(parent_, control); }
    static LRESULT check_of(HWND control) { return SendMessage(control, BM_GETCHECK, 0, 0); }

    HINSTANCE library_;
    HWND parent_;
};

TEST_F(BwccTest, ClassesExistOnlyWhileTheLibraryIsLoaded) {
    WNDCLASS wc;
    for (const char* name : {"BorBtn", "BorCheck", "BorRadio", "BorShade"}) {
        EXPECT_TRUE(GetClassInfo(HINSTANCE(), name, &wc)) << name;
        // A global class can be used by programs other than the library that registered it, which
        // is how these controls get into a program's dialogs.
        EXPECT_TRUE(wc.style & CS_GLOBALCLASS) << name;
    }
    // SetUp loaded the library once, so this gives up its only reference. All five classes must go
    // with it, because their window procedures lie in the library.
    FreeLibrary(library_);
    for (const char* name : {"BorBtn", "BorCheck", "BorRadio", "BorShade", "BorDlg"}) {
        EXPECT_FALSE(GetClassInfo(HINSTANCE(), name, &wc)) << name;
    }
    EXPECT_FALSE(CreateWindow("BorCheck", "", WS_CHILD, 0, 0, 10, 10, GetDesktopWindow(), HMENU(),
                              HINSTANCE(), nullptr));
}

// Windows keeps a dialog's own state in the extra bytes of its window, so a dialog class must
// reserve at least DLGWINDOWEXTRA of them.
TEST_F(BwccTest, DialogClassIsADialogWithTheDialogExtraBytes) {
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(HINSTANCE(), "BorDlg", &wc));
    EXPECT_EQ(wc.cbWndExtra, DLGWINDOWEXTRA);
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
}

struct CheckStyleCase {
    DWORD style;
};

class BorCheckTest : public BwccTest, public ::testing::WithParamInterface<CheckStyleCase> {};

// A standard BS_CHECKBOX leaves the toggling to its parent, and style 0 is a push button. BorCheck
// has to toggle itself for both, just as for BS_AUTOCHECKBOX, and notify the parent once per
// click.
TEST_P(BorCheckTest, TogglesItselfOnClickWhateverItsButtonStyle) {
    HWND box = open_control("BorCheck", "&Enabled", GetParam().style);
    click_centre(box);
    EXPECT_EQ(check_of(box), BST_CHECKED);
    click_centre(box);
    EXPECT_EQ(check_of(box), BST_UNCHECKED);
    EXPECT_EQ(clicks(box), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

INSTANTIATE_TEST_SUITE_P(Styles, BorCheckTest,
                         ::testing::Values(CheckStyleCase{BS_AUTOCHECKBOX},
                                           CheckStyleCase{BS_CHECKBOX}, CheckStyleCase{0}));

TEST_F(BwccTest, CheckBoxAnswersSetCheckAndShowsTheTick) {
    // The empty text keeps a label from adding pixels, so new ones in the text colour come from
    // the tick. More than 8 are required, so that a stray dot does not pass for a tick.
    HWND box = open_control("BorCheck", "", BS_AUTOCHECKBOX);
    int ink_before = count_pixels(box, GetSysColor(COLOR_WINDOWTEXT));
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    settle();
    EXPECT_EQ(check_of(box), BST_CHECKED);
    EXPECT_GT(count_pixels(box, GetSysColor(COLOR_WINDOWTEXT)), ink_before + 8);
}

// Two ways a dialog disables a control: EnableWindow, or the style bit set by hand followed by
// WM_ENABLE (as some dialog procedures do).
struct DisableCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    void (*set_enabled)(HWND control, bool enabled);
};

class BorCheckEnableTest : public BwccTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(BorCheckEnableTest, DisabledCheckBoxIgnoresClicksUntilEnabledAgain) {
    HWND box = open_control("BorCheck", "&Fixed", BS_AUTOCHECKBOX);
    // This count of the enabled label is the yardstick: it must fall while the control is disabled
    // and return exactly when it is enabled.
    int black_text = count_pixels(box, GetSysColor(COLOR_BTNTEXT));
    GetParam().set_enabled(box, false);
    settle();
    EXPECT_LT(count_pixels(box, GetSysColor(COLOR_BTNTEXT)), black_text) << "text greyed";
    // Windows gives no mouse input to a disabled window, so the messages are sent straight to the
    // control. This shows that the control itself refuses them.
    SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(check_of(box), BST_UNCHECKED);
    GetParam().set_enabled(box, true);
    settle();
    EXPECT_EQ(count_pixels(box, GetSysColor(COLOR_BTNTEXT)), black_text);
    click_centre(box);
    EXPECT_EQ(check_of(box), BST_CHECKED);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BorCheckEnableTest,
    ::testing::Values(DisableCase{"EnableWindow",
                                  [](HWND control, bool enabled) {
                                      EnableWindow(control, enabled ? TRUE : FALSE);
                                  }},
                      DisableCase{"StyleBitAndEnableMessage",
                                  [](HWND control, bool enabled) {
                                      // The other style bits are kept and only WS_DISABLED is
                                      // changed.
                                      LONG style = GetWindowLong(control, GWL_STYLE);
                                      SetWindowLong(control, GWL_STYLE,
                                                    enabled ? style & ~LONG(WS_DISABLED)
                                                            : style | LONG(WS_DISABLED));
                                      // SetWindowLong does not send WM_ENABLE, so it has to be
                                      // sent by hand for the control to learn of the change.
                                      // EnableWindow does both.
                                      SendMessage(control, WM_ENABLE, enabled ? TRUE : FALSE, 0);
                                  }}),
    [](const ::testing::TestParamInfo<DisableCase>& way) { return std::string(way.param.name); });

// Even with BS_AUTORADIOBUTTON, which checks itself in a standard button, a click only sends
// BN_CLICKED. The dialog then sets the check with BM_SETCHECK.
TEST_F(BwccTest, RadioButtonNotifiesButLeavesCheckingToTheDialog) {
    HWND radio = open_control("BorRadio", "Comets", BS_AUTORADIOBUTTON);
    click_centre(radio);
    EXPECT_EQ(check_of(radio), BST_UNCHECKED);
    std::vector<Received> commands = received(parent_, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // In 16-bit Windows, WM_COMMAND has the control id in wparam and packs the window handle in
    // the low word of lparam and the notification code in the high word.
    EXPECT_EQ(commands[0].wparam, 3);
    EXPECT_EQ(commands[0].lparam, MAKELONG(radio.value(), BN_CLICKED));
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(check_of(radio), BST_CHECKED);
}

TEST_F(BwccTest, ButtonIsDefaultOrNotByItsStyle) {
    HWND ok;
    HWND cancel;
    parent_ = open_parent([&](HWND parent) {
        ok = control(parent, "BorBtn", "&OK", BS_DEFPUSHBUTTON, {20, 20, 120, 44}, 1);
        cancel = control(parent, "BorBtn", "%Cancel", BS_PUSHBUTTON, {20, 60, 120, 84}, 2);
    });
    // Dialogs use this answer to find the default button and to move that role between push
    // buttons.
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(pixel(ok, 0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "the default's outline";
    EXPECT_EQ(pixel(ok, 1, 1), GetSysColor(COLOR_WINDOWFRAME)) << "is two pixels wide";
    // The default button's outline takes pixels 0 and 1, so its bevel starts at 2, while an
    // ordinary button's starts at 1.
    EXPECT_EQ(pixel(ok, 2, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(cancel, 0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "every button's outline";
    EXPECT_EQ(pixel(cancel, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The button is 100 by 24, so its outline ends at 99 and 23, and 98, 22 is the lower right
    // corner of the bevel.
    EXPECT_EQ(pixel(cancel, 98, 22), GetSysColor(COLOR_BTNSHADOW));
    // Pressing swaps the bevel's colours, so the upper left corner turns from highlight to shadow.
    // The release inside the button completes the click.
    mouse(WM_LBUTTONDOWN, ok, 10, 10);
    EXPECT_EQ(pixel(ok, 2, 2), GetSysColor(COLOR_BTNSHADOW)) << "sunk while pressed";
    mouse(WM_LBUTTONUP, ok, 10, 10);
    EXPECT_EQ(clicks(ok), (std::vector<WORD>{BN_CLICKED}));
}

// A push button's glyph by its control id: the colour its picture is drawn in, or none.
struct GlyphCase {
    const char* name;
    int id;
    const char* text;
    // Empty means that neither glyph colour may appear.
    std::optional<COLORREF> ink;
};

class ButtonGlyphTest : public BwccTest, public ::testing::WithParamInterface<GlyphCase> {
  protected:
    // The leftmost and rightmost columns inside the outline and bevels that hold the colour.
    std::optional<std::pair<int, int>> columns_of(HWND button, COLORREF color) {
        std::optional<std::pair<int, int>> found;
        // The button is 100 by 30, so a margin of 4 on each side leaves out the outline and the
        // bevels, whose colours could otherwise be mistaken for text.
        for (int x = 4; x < 96; ++x) {
            for (int y = 4; y < 26; ++y) {
                if (pixel(button, x, y) == color) {
                    // The first match fixes the left column and later ones move only the right:
                    // hits in columns 10 and 14 give 10 and 14. One hit is enough for a column.
                    found = found ? std::pair{found->first, x} : std::pair{x, x};
                    break;
                }
            }
        }
        return found;
    }
};

TEST_P(ButtonGlyphTest, CarriesItsGlyphLeftOfTheText) {
    const GlyphCase& c = GetParam();
    HWND button;
    parent_ = open_parent([&](HWND parent) {
        button = control(parent, "BorBtn", c.text, BS_PUSHBUTTON, {20, 20, 120, 50}, c.id);
    });
    constexpr COLORREF green = RGB(0, 128, 0);
    constexpr COLORREF red = RGB(255, 0, 0);
    for (COLORREF other : {green, red}) {
        // An empty ink differs from both colours, so the plain button is checked for green and
        // red, and the others only for the colour that is not theirs.
        if (other != c.ink) {
            EXPECT_FALSE(columns_of(button, other));
        }
    }
    auto text = columns_of(button, GetSysColor(COLOR_BTNTEXT));
    ASSERT_TRUE(text);
    if (!c.ink) {
        return;
    }
    auto glyph = columns_of(button, *c.ink);
    ASSERT_TRUE(glyph);
    EXPECT_LT(glyph->second, text->first) << "the glyph stands left of the text";
    // A difference of 5 means that the glyph spans at least six columns.
    EXPECT_GE(glyph->second - glyph->first, 5) << "and is wide enough to see";
    EnableWindow(button, FALSE);
    settle();
    EXPECT_FALSE(columns_of(button, *c.ink)) << "a disabled button's glyph is grey";
    EXPECT_TRUE(columns_of(button, GetSysColor(COLOR_GRAYTEXT)));
}

INSTANTIATE_TEST_SUITE_P(Ids, ButtonGlyphTest,
                         ::testing::Values(GlyphCase{"Ok", IDOK, "&OK", RGB(0, 128, 0)},
                                           GlyphCase{"Yes", IDYES, "&Yes", RGB(0, 128, 0)},
                                           GlyphCase{"Cancel", IDCANCEL, "&Cancel", RGB(255, 0, 0)},
                                           GlyphCase{"No", IDNO, "&No", RGB(255, 0, 0)},
                                           GlyphCase{"Other", 3, "&Help", std::nullopt}),
                         [](const ::testing::TestParamInfo<GlyphCase>& glyph) {
                             return std::string(glyph.param.name);
                         });

TEST_F(BwccTest, HorizontalShadeIsAGrooveAcrossItsWidthAfterResizing) {
    HWND line = open_control("BorShade", "", 2, {10, 50, 110, 52});
    // The line is made 100 wide and then widened to 150. Column 149 shows the right colour only if
    // the drawing follows the new width.
    MoveWindow(line, 10, 50, 150, 2, TRUE);
    settle();
    // A dark row above a light one makes the line look cut into the surface.
    EXPECT_EQ(pixel(line, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(line, 149, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(line, 149, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    // This answer lets mouse input pass to a window of the same task beneath the line.
    EXPECT_EQ(SendMessage(line, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

// Each ring of the 100 × 80 box: a row or column of pixels and the colour all of it shows.
struct ShadeEdgeCase {
    const char* name;
    // The pixels tested are from + i * step for i below length: the bottom edge starts at 1, 79
    // and runs right through 99, 79.
    POINT from;
    POINT step;
    int length;
    int color_index;
};

class BoxShadeEdgeTest : public BwccTest, public ::testing::WithParamInterface<ShadeEdgeCase> {};

TEST_P(BoxShadeEdgeTest, EdgeIsLitFromTheTopLeft) {
    HWND box = open_control("BorShade", "", 1, {10, 10, 110, 90});
    const ShadeEdgeCase& edge = GetParam();
    for (int i = 0; i < edge.length; ++i) {
        int x = edge.from.x + i * edge.step.x;
        int y = edge.from.y + i * edge.step.y;
        ASSERT_EQ(pixel(box, x, y), GetSysColor(edge.color_index)) << x << "," << y;
    }
    // Point 200, 200 lies outside the box, which covers 10 to 110 across and 10 to 90 down, so it
    // shows the parent's bare background to compare with.
    EXPECT_EQ(pixel(box, 1, 1), pixel(parent_, 200, 200)) << "one ring only";
    EXPECT_EQ(pixel(box, 50, 40), pixel(parent_, 200, 200)) << "the parent shows through";
}

// The corners 99, 0 and 0, 79, where a lit edge meets a shaded one, belong to no case. The top row
// stops at 98 and the left column at 78.
INSTANTIATE_TEST_SUITE_P(
    Rings, BoxShadeEdgeTest,
    ::testing::Values(ShadeEdgeCase{"Top", {0, 0}, {1, 0}, 99, COLOR_BTNHIGHLIGHT},
                      ShadeEdgeCase{"Left", {0, 0}, {0, 1}, 79, COLOR_BTNHIGHLIGHT},
                      ShadeEdgeCase{"Bottom", {1, 79}, {1, 0}, 99, COLOR_BTNSHADOW},
                      ShadeEdgeCase{"Right", {99, 1}, {0, 1}, 79, COLOR_BTNSHADOW}),
    [](const ::testing::TestParamInfo<ShadeEdgeCase>& edge) {
        return std::string(edge.param.name);
    });

TEST_F(BwccTest, ClicksReachACheckBoxInsideABoxMadeAfterIt) {
    HWND box;
    parent_ = open_parent([&](HWND parent) {
        box = control(parent, "BorCheck", "&Enabled", BS_AUTOCHECKBOX, {20, 20, 120, 36}, 3);
        // The shade encloses the whole check box, so a click at the check box's centre falls
        // inside both windows and must still reach the check box.
        control(parent, "BorShade", "", 1, {10, 10, 200, 110}, 10);
    });
    click_centre(box);
    EXPECT_EQ(check_of(box), BST_CHECKED);
}

TEST_F(BwccTest, MessageBoxIsExportNine) {
    using BoxProc = int (*)(HWND, LPCSTR, LPCSTR, UINT);
    // MAKEINTRESOURCE passes the number 9 in place of a name, so the function is found by its
    // ordinal.
    auto box = reinterpret_cast<BoxProc>(GetProcAddress(library_, MAKEINTRESOURCE(9)));
    ASSERT_NE(box, nullptr);
    // The flags name an icon but no button set, which means a single OK button, hence IDOK.
    EXPECT_EQ(box(HWND(), "Out of Memory!", "Fatal Error", MB_ICONEXCLAMATION), IDOK);
}

// Puts the four control classes on one screen and saves it as a picture. The assertions show only
// that the windows exist.
TEST_F(BwccTest, EveryLibraryControlIsDrawn) {
    paint_parents_grey();
    std::vector<HWND> made;
    open_parent([&](HWND parent) {
        made.push_back(control(parent, "BorShade", "", 1, {10, 10, 200, 110}, 10));
        made.push_back(
            control(parent, "BorCheck", "&Enabled", BS_AUTOCHECKBOX, {20, 20, 120, 36}, 3));
        made.push_back(
            control(parent, "BorRadio", "Random", BS_RADIOBUTTON, {20, 44, 120, 60}, 104));
        made.push_back(control(parent, "BorShade", "", 2, {10, 120, 200, 122}, 11));
        made.push_back(control(parent, "BorBtn", "&OK", BS_DEFPUSHBUTTON, {20, 130, 90, 154}, 1));
        made.push_back(
            control(parent, "BorBtn", "&Cancel", BS_PUSHBUTTON, {110, 130, 180, 154}, 2));
    });
    // The order of creation matters here: entry 1 is the check box and entry 2 the radio button,
    // both checked so that the picture shows their marks.
    SendMessage(made[1], BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(made[2], BM_SETCHECK, BST_CHECKED, 0);
    settle();
    for (HWND hwnd : made) {
        EXPECT_TRUE(IsWindow(hwnd));
    }
    save_screen("bwcc_controls.png");
}

}  // namespace
}  // namespace platform::testing
