/*
 * Runs one set of checks over five built-in control classes: each is registered globally without
 * an owning instance, keeps the font and text it is given, and reports the dialog code that tells
 * a dialog which keys the control wants. The control is created in a parent window first and then
 * questioned by messages.
 */
#include "control_fixture.h"

namespace platform::testing {
namespace {

struct ClassCase {
    const char* name;
    DWORD style;
    // Compared as a whole, so an extra flag in the answer fails as well as a missing one.
    LRESULT dialog_code;
};

class ControlClassTest : public ControlTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ControlClassTest, IsASystemClassThatKeepsFontAndTextAndAnswersTheDialogCode) {
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(instance(), GetParam().name, &wc)) << "found from any instance";
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_FALSE(wc.hInstance);
    HWND made;
    open_parent([&](HWND parent) {
        made = control(parent, GetParam().name, "Text", GetParam().style, {10, 10, 110, 40}, 5);
    });
    ASSERT_TRUE(made);
    HFONT font = CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    SendMessage(made, WM_SETFONT, static_cast<WPARAM>(font.value()), TRUE);
    // WM_GETFONT must return the very handle that was set.
    EXPECT_EQ(SendMessage(made, WM_GETFONT, 0, 0), font.value());
    SetWindowText(made, "Changed");
    char text[16];
    GetWindowText(made, text, sizeof text);
    EXPECT_STREQ(text, "Changed");
    EXPECT_EQ(SendMessage(made, WM_GETDLGCODE, 0, 0), GetParam().dialog_code);
    // The id passed at creation is kept in the child's window words.
    EXPECT_EQ(GetWindowWord(made, GWW_ID), 5);
    settle();
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ControlClassTest,
    ::testing::Values(ClassCase{"static", SS_LEFT, DLGC_STATIC},
                      ClassCase{"button", BS_CHECKBOX, DLGC_BUTTON},
                      ClassCase{"edit", ES_AUTOHSCROLL,
                                DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
                      ClassCase{"listbox", LBS_NOTIFY, DLGC_WANTARROWS | DLGC_WANTCHARS},
                      ClassCase{"scrollbar", SBS_HORZ, DLGC_WANTARROWS}),
    [](const ::testing::TestParamInfo<ClassCase>& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace platform::testing
