/*
 * Drives the built-in "button" class in its various styles with simulated mouse and keyboard
 * input. The tests judge it by the WM_COMMAND messages its parent receives, by its answers to
 * button messages and by the colours of its pixels. A button is created inside a parent window,
 * and that parent is kept in parent_ so that notifications can be looked up afterwards. Pixels are
 * compared after settle() wherever a sent message or a focus change has to be painted first.
 */
#include "control_fixture.h"

namespace platform::testing {
namespace {

// Left, top, right and bottom: the button is 80 by 24 pixels, so its last pixel is at (79, 23).
constexpr RECT button_place{20, 20, 100, 44};

class ButtonTest : public ControlTest {
  protected:
    // Also sets parent_, which clicks() reads, so call this before clicks(). The callback must
    // have run by the time open_parent returns, as it is what gives button its value. The control
    // id is 7.
    HWND open_button(DWORD style, const char* text = "&Go") {
        HWND button;
        parent_ = open_parent([&](HWND parent) {
            button = control(parent, "button", text, style | WS_TABSTOP, button_place, 7);
        });
        return button;
    }
    std::vector<WORD> clicks(HWND button) { return notifications(parent_, button); }
    static LRESULT state(HWND button) { return SendMessage(button, BM_GETSTATE, 0, 0); }

    HWND parent_;
};

TEST_F(ButtonTest, ClickNotifiesTheParentWithTheIdAndTheSixteenBitPacking) {
    HWND button = open_button(BS_PUSHBUTTON);
    click_centre(button);
    std::vector<Received> commands = received(parent_, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wparam, 7);
    // The low word of lParam is the button's handle and the high word the notification code, while
    // wParam holds nothing but the id.
    EXPECT_EQ(commands[0].lparam, MAKELONG(button.value(), BN_CLICKED));
    EXPECT_EQ(GetFocus(), button) << "a click takes the focus";
}

TEST_F(ButtonTest, ShowsPressedWhileHeldAndAReleaseOutsideCancels) {
    HWND button = open_button(BS_PUSHBUTTON);
    // The point (1, 1) lies on the bevel just inside the outline: highlight colour while raised,
    // shadow colour while pressed.
    COLORREF raised = pixel(button, 1, 1);
    mouse(WM_LBUTTONDOWN, button, 10, 10);
    EXPECT_TRUE(state(button) & BST_PUSHED);
    EXPECT_EQ(GetCapture(), button);
    COLORREF sunk = pixel(button, 1, 1);
    EXPECT_EQ(raised, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(sunk, GetSysColor(COLOR_BTNSHADOW));
    // x = 200 is far beyond the 80 pixel width. The button still gets the move because it holds
    // the capture.
    mouse(WM_MOUSEMOVE, button, 200, 10);
    EXPECT_FALSE(state(button) & BST_PUSHED) << "out of the button it pops up";
    mouse(WM_MOUSEMOVE, button, 10, 10);
    EXPECT_TRUE(state(button) & BST_PUSHED) << "back over it, pressed again";
    mouse(WM_MOUSEMOVE, button, 200, 10);
    mouse(WM_LBUTTONUP, button, 200, 10);
    // The button came up outside, so no click is sent, but the capture must be given back and the
    // raised look restored all the same.
    EXPECT_TRUE(clicks(button).empty());
    EXPECT_EQ(GetCapture(), HWND());
    EXPECT_EQ(pixel(button, 1, 1), raised);
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButton) {
    HWND button = open_button(BS_PUSHBUTTON);
    SetFocus(button);
    input().key(VK_SPACE, true);
    // Settling between press and release lets the pressed state be seen while the key is still
    // held.
    settle();
    EXPECT_TRUE(state(button) & BST_PUSHED);
    input().key(VK_SPACE, false);
    settle();
    EXPECT_EQ(clicks(button), (std::vector<WORD>{BN_CLICKED}));
}

TEST_F(ButtonTest, FocusedButtonsShowADottedFrameAroundTheLabel) {
    for (DWORD style : {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON}) {
        HWND button = open_button(style);
        // The count without focus is the baseline. Focus must add more than 10 pixels in the text
        // colour, and losing it must bring back exactly the old count, which shows that the frame
        // is erased again.
        int ink = count_pixels(button, GetSysColor(COLOR_BTNTEXT));
        SetFocus(button);
        settle();
        EXPECT_GT(count_pixels(button, GetSysColor(COLOR_BTNTEXT)), ink + 10) << style;
        SetFocus(HWND());
        settle();
        EXPECT_EQ(count_pixels(button, GetSysColor(COLOR_BTNTEXT)), ink) << style;
    }
}

TEST_F(ButtonTest, DisabledButtonIgnoresInputAndLooksDisabled) {
    HWND button = open_button(BS_PUSHBUTTON | WS_DISABLED);
    // The messages are sent directly because the system gives no mouse or keyboard input to a
    // disabled window. This way the button's own handling is put to the test.
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(button, WM_KEYUP, VK_SPACE, 0);
    settle();
    EXPECT_TRUE(clicks(button).empty());
    int grey_when_disabled = count_pixels(button, GetSysColor(COLOR_GRAYTEXT));
    int black_when_disabled = count_pixels(button, GetSysColor(COLOR_BTNTEXT));
    EnableWindow(button, TRUE);
    settle();
    // Both colours are compared with their earlier counts and not with zero, so the check holds
    // even if other parts of the button use them.
    EXPECT_LT(count_pixels(button, GetSysColor(COLOR_GRAYTEXT)), grey_when_disabled);
    EXPECT_GT(count_pixels(button, GetSysColor(COLOR_BTNTEXT)), black_when_disabled)
        << "the label turns from grey to black";
    click_centre(button);
    EXPECT_EQ(clicks(button).size(), 1u);
}

TEST_F(ButtonTest, DefaultButtonHasTheThickerOutlineAndSetStyleSwitchesIt) {
    HWND button = open_button(BS_DEFPUSHBUTTON);
    // The thicker outline reaches the point (1, 1), where a plain push button shows its highlight.
    // That makes this one pixel enough to tell the two styles apart.
    EXPECT_EQ(pixel(button, 1, 1), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The wParam carries button style bits only, without WS_TABSTOP, and TRUE asks for a redraw.
    // The last check below makes sure that the window style bits are not overwritten with it.
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    settle();
    EXPECT_EQ(pixel(button, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(button, GWL_STYLE) & WS_TABSTOP) << "window style bits kept";
}

// What one kind of button should report after a first and a second click. BS_AUTOCHECKBOX goes to
// 1 and back to 0, BS_AUTORADIOBUTTON stays at 1, and BS_CHECKBOX stays at 0 because changing its
// check is left to the parent.
struct ClickCase {
    const char* name;
    DWORD style;
    LRESULT check_after_one_click;
    LRESULT check_after_two_clicks;
    LRESULT dialog_code;
};

class ButtonKindTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonKindTest, ClickChecksByKindAndAlwaysNotifies) {
    const ClickCase& kind = GetParam();
    HWND button = open_button(kind.style);
    click_centre(button);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), kind.check_after_one_click);
    click_centre(button);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), kind.check_after_two_clicks);
    // Two notifications are expected for every kind, even when the click leaves the check as it
    // was, as with the second click on an auto radio button.
    EXPECT_EQ(clicks(button), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), kind.dialog_code);
}

// The last argument turns the name field into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonKindTest,
    ::testing::Values(ClickCase{"Push", BS_PUSHBUTTON, 0, 0, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                      ClickCase{"CheckBox", BS_CHECKBOX, 0, 0, DLGC_BUTTON},
                      ClickCase{"AutoCheckBox", BS_AUTOCHECKBOX, 1, 0, DLGC_BUTTON},
                      ClickCase{"Radio", BS_RADIOBUTTON, 0, 0, DLGC_BUTTON | DLGC_RADIOBUTTON},
                      ClickCase{"AutoRadio", BS_AUTORADIOBUTTON, 1, 1,
                                DLGC_BUTTON | DLGC_RADIOBUTTON}),
    [](const ::testing::TestParamInfo<ClickCase>& kind) { return std::string(kind.param.name); });

TEST_F(ButtonTest, SetCheckShowsTheCrossAndPushButtonsHaveNoCheck) {
    // Two controls are needed under one parent, so open_button is not used and parent_ is set by
    // hand for notifications(). The labels are empty to keep text out of the pixel count.
    HWND box;
    HWND push;
    parent_ = open_parent([&](HWND parent) {
        box = control(parent, "button", "", BS_CHECKBOX, {10, 10, 30, 30}, 1);
        push = control(parent, "button", "", BS_PUSHBUTTON, {40, 10, 80, 30}, 2);
    });
    int unchecked_ink = count_pixels(box, GetSysColor(COLOR_WINDOWTEXT));
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
    settle();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_GT(count_pixels(box, GetSysColor(COLOR_WINDOWTEXT)), unchecked_ink + 10);
    EXPECT_TRUE(notifications(parent_, box).empty()) << "setting the check is not a click";
}

TEST_F(ButtonTest, AutoRadioButtonsUncheckTheRestOfTheirGroupOnly) {
    std::vector<HWND> radios;
    parent_ = open_parent([&](HWND parent) {
        for (int i = 0; i < 4; ++i) {
            // WS_GROUP on buttons 0 and 2 starts a group at each, which gives the groups {0, 1}
            // and {2, 3}.
            DWORD group = (i == 0 || i == 2) ? WS_GROUP : 0;
            // Tops are 10, 30, 50 and 70 with a height of 16, so the buttons don't overlap. The
            // casts are needed because braces reject narrowing an int to the 16-bit RECT fields.
            int16_t top = static_cast<int16_t>(10 + 20 * i);
            radios.push_back(control(parent, "button", "", BS_AUTORADIOBUTTON | group,
                                     {10, top, 100, static_cast<int16_t>(top + 16)}, 10 + i));
        }
    });
    click_centre(radios[0]);
    click_centre(radios[2]);
    click_centre(radios[1]);
    std::vector<LRESULT> checks;
    for (HWND radio : radios) {
        checks.push_back(SendMessage(radio, BM_GETCHECK, 0, 0));
    }
    // Clicking 1 last clears 0, its group mate, but leaves 2 checked in the other group.
    EXPECT_EQ(checks, (std::vector<LRESULT>{0, 1, 1, 0}));
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonWhileHandlingItsClick) {
    // Destroys the button from inside its own notification. The button code then returns to a
    // window that no longer exists, so it must have finished with its state and given up the
    // capture.
    on([](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND) {
            DestroyWindow(HWND(LOWORD(lparam)));
            return 0;
        }
        return std::nullopt;
    });
    HWND button = open_button(BS_AUTOCHECKBOX);
    click_centre(button);
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(GetCapture(), HWND());
}

// A copy of what WM_DRAWITEM delivers, since the structure behind lParam is only good during the
// message. For the same reason the device context is reduced to whether there was one.
struct DrawnItem {
    UINT type;
    UINT id;
    UINT action;
    UINT state;
    HWND item;
    RECT rect;
    bool has_dc;
};

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnByTheParentOnEveryChange) {
    std::vector<DrawnItem> drawn;
    // Installed before the button is created, so that its very first drawing is recorded too.
    on([&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_DRAWITEM) {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            drawn.push_back({item.CtlType, item.CtlID, item.itemAction, item.itemState,
                             item.hwndItem, item.rcItem, static_cast<bool>(item.hDC)});
            return TRUE;
        }
        return std::nullopt;
    });
    HWND button = open_button(BS_OWNERDRAW);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().type, ODT_BUTTON);
    EXPECT_EQ(drawn.back().id, 7u);
    EXPECT_EQ(drawn.back().action, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn.back().item, button);
    EXPECT_TRUE(drawn.back().has_dc);
    EXPECT_EQ(drawn.back().rect.right, 80);
    EXPECT_EQ(drawn.back().rect.bottom, 24);
    // Drops the initial drawings, leaving only those caused by the mouse to be compared.
    drawn.clear();
    mouse(WM_LBUTTONDOWN, button, 5, 5);
    mouse(WM_LBUTTONUP, button, 5, 5);
    std::vector<std::pair<UINT, UINT>> changes;
    for (const DrawnItem& item : drawn) {
        changes.emplace_back(item.action, item.state);
    }
    // The order matters: the press first brings the focus, then the selected state on top of it,
    // and the release takes away the selected state but keeps the focus.
    EXPECT_EQ(changes, (std::vector<std::pair<UINT, UINT>>{{ODA_FOCUS, ODS_FOCUS},
                                                           {ODA_SELECT, ODS_FOCUS | ODS_SELECTED},
                                                           {ODA_SELECT, ODS_FOCUS}}));
    EXPECT_EQ(clicks(button), (std::vector<WORD>{BN_CLICKED}));
}

TEST_F(ButtonTest, GroupBoxFramesAndIgnoresClicks) {
    HWND box = open_button(BS_GROUPBOX, "Speed");
    click_centre(box);
    EXPECT_TRUE(clicks(box).empty());
    EXPECT_EQ(SendMessage(box, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(SendMessage(box, WM_NCHITTEST, 0, 0), HTTRANSPARENT) << "clicks pass through";
    // In the 80 by 24 box these are a point on the left edge and the bottom right corner.
    EXPECT_EQ(pixel(box, 0, 20), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(pixel(box, 79, 23), GetSysColor(COLOR_WINDOWFRAME));
}

}  // namespace
}  // namespace platform::testing
