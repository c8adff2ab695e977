/*
 * Runs a button from its messages: on_message tries the BM_ messages first, then focus, key and
 * paint messages, then the mouse. Mouse and space bar each have a flag for a press in progress and
 * share pressed_, which shows the button down and decides at release whether click runs. Changes
 * go through set_pressed and set_check, which redraw when the value differs. The kind is worked
 * out from the window style each time it is needed, so a new style takes effect at once.
 */
#include "user/controls/button_control.h"

#include <algorithm>
#include <string>
#include <vector>

#include "user/controls/control_canvas.h"
#include "user/controls/radio_group.h"
#include "win16/input.h"
#include "win16/paint.h"

namespace platform {

namespace {

bool inside(const RECT& rect, LPARAM point) {
    // The coordinates are signed, since captured mouse input can lie left of or above the client
    // area: a low word of 0xFFFF is -1, outside. The right and bottom edges are excluded, so in a
    // client 80 wide x = 79 is inside and 80 is not.
    auto x = static_cast<int16_t>(LOWORD(point));
    auto y = static_cast<int16_t>(HIWORD(point));
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

bool ButtonControl::has_check() const {
    switch (kind()) {
        case ButtonKind::CheckBox:
        case ButtonKind::AutoCheckBox:
        case ButtonKind::RadioButton:
        case ButtonKind::AutoRadioButton:
            return true;
        default:
            return false;
    }
}

LRESULT ButtonControl::dialog_code() const {
    switch (kind()) {
        case ButtonKind::Push:
        case ButtonKind::OwnerDraw:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case ButtonKind::DefaultPush:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case ButtonKind::RadioButton:
        case ButtonKind::AutoRadioButton:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case ButtonKind::GroupBox:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

std::optional<LRESULT> ButtonControl::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // Tests whether there is an answer, not its value, so an answer of 0 still ends the handling.
    if (std::optional<LRESULT> answer = on_button_message(message, wparam, lparam)) {
        return answer;
    }
    if (kind() == ButtonKind::GroupBox) {
        if (message == WM_NCHITTEST) {
            // Lets the mouse through to the windows beneath the group box, such as the buttons it
            // surrounds.
            return HTTRANSPARENT;
        }
        if (message >= WM_KEYDOWN && message <= WM_RBUTTONUP) {
            return 0;
        }
    }
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the erase as done, which keeps DefWindowProc from filling the background
            // before the paint.
            return TRUE;
        case WM_SETFOCUS:
            refresh(ODA_FOCUS);
            return 0;
        case WM_KILLFOCUS:
            cancel_press();
            refresh(ODA_FOCUS);
            return 0;
        case WM_KEYDOWN:
            // A held key repeats WM_KEYDOWN, and space_down_ makes the repeats do nothing. A mouse
            // press in progress also keeps the space bar out.
            if (wparam == VK_SPACE && !space_down_ && !tracking_mouse_) {
                space_down_ = true;
                set_pressed(true);
            }
            return 0;
        case WM_KEYUP:
            if (wparam == VK_SPACE && space_down_) {
                space_down_ = false;
                // Read before set_pressed clears it. If a mouse click made while space was held
                // has already cleared pressed_, the key's release does not click again.
                bool was_pressed = pressed_;
                set_pressed(false);
                if (was_pressed) {
                    click();
                }
            }
            return 0;
        default:
            return on_mouse(message, lparam);
    }
}

std::optional<LRESULT> ButtonControl::on_mouse(UINT message, LPARAM lparam) {
    RECT client;
    GetClientRect(hwnd(), &client);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!focused()) {
                // Focus moves before the capture is taken, because a button losing the focus may
                // release the capture in cancel_press.
                SetFocus(hwnd());
            }
            SetCapture(hwnd());
            tracking_mouse_ = true;
            set_pressed(true);
            return 0;
        case WM_MOUSEMOVE:
            if (tracking_mouse_) {
                set_pressed(inside(client, lparam));
            }
            return 0;
        case WM_LBUTTONUP:
            if (tracking_mouse_) {
                tracking_mouse_ = false;
                ReleaseCapture();
                bool was_pressed = pressed_ && inside(client, lparam);
                set_pressed(false);
                if (was_pressed) {
                    click();
                }
            }
            return 0;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> ButtonControl::on_button_message(UINT message, WPARAM wparam,
                                                        LPARAM lparam) {
    switch (message) {
        case BM_GETCHECK:
            return has_check() ? check_ : 0;
        case BM_SETCHECK:
            if (has_check()) {
                // Any nonzero value checks the button, so 2 is stored as BST_CHECKED.
                set_check(wparam != 0 ? BST_CHECKED : BST_UNCHECKED);
            }
            return 0;
        case BM_GETSTATE:
            return (has_check() ? check_ : 0) | (pressed_ ? BST_PUSHED : 0) |
                   (focused() ? BST_FOCUS : 0);
        case BM_SETSTATE:
            set_pressed(wparam != 0);
            return 0;
        case BM_SETSTYLE:
            // Replaces the low word, where the BS_ kind lives, and keeps the WS_ bits above it:
            // 0x50010000 with a wparam of 9 becomes 0x50010009.
            SetWindowLong(hwnd(), GWL_STYLE,
                          static_cast<LONG>((style() & 0xFFFF0000u) | LOWORD(wparam)));
            if (LOWORD(lparam)) {
                redraw();
            }
            return 0;
        default:
            return std::nullopt;
    }
}

void ButtonControl::cancel_press() {
    if (tracking_mouse_) {
        tracking_mouse_ = false;
        ReleaseCapture();
    }
    space_down_ = false;
    set_pressed(false);
}

void ButtonControl::set_pressed(bool pressed) {
    if (pressed != pressed_) {
        // Stored before refresh, since an owner-drawn button's parent is sent the new state at
        // once.
        pressed_ = pressed;
        refresh(ODA_SELECT);
    }
}

void ButtonControl::set_check(int check) {
    if (check != check_) {
        check_ = check;
        refresh(ODA_SELECT);
    }
}

// The state changes before the parent hears of the click, so it reads the new state; nothing of
// this object is touched after the notification, which may destroy the window.
void ButtonControl::click() {
    if (kind() == ButtonKind::AutoCheckBox) {
        set_check(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (kind() == ButtonKind::AutoRadioButton) {
        check_within_group();
    }
    notify(BN_CLICKED);
}

void ButtonControl::check_within_group() {
    for (HWND other : radio_group_of(hwnd())) {
        // Group members that aren't automatic radio buttons keep their check.
        if (other != hwnd() && (GetWindowLong(other, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    set_check(BST_CHECKED);
}

void ButtonControl::paint() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Paint);
    if (kind() == ButtonKind::OwnerDraw) {
        draw_owner_item(canvas.dc(), canvas.client(), ODA_DRAWENTIRE);
        return;
    }
    // The face holds a view of the text, so label must outlive the draw call.
    std::string label = text();
    flavor_.look.draw({hwnd(), canvas.dc(), canvas.client(), kind(), label, check_, pressed_,
                       focused(), enabled(), (style() & BS_LEFTTEXT) != 0});
}

// An owner-drawn button is drawn by its parent at once, told what changed; the others repaint.
void ButtonControl::refresh(UINT owner_draw_action) {
    if (kind() != ButtonKind::OwnerDraw) {
        InvalidateRect(hwnd(), nullptr, FALSE);
        return;
    }
    if (IsWindowVisible(hwnd())) {
        ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Window);
        draw_owner_item(canvas.dc(), canvas.client(), owner_draw_action);
    }
}

void ButtonControl::draw_owner_item(HDC dc, const RECT& rect, UINT action) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = id();
    item.itemAction = action;
    item.itemState = (pressed_ ? ODS_SELECTED : 0) | (focused() ? ODS_FOCUS : 0) |
                     (enabled() ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd();
    item.hDC = dc;
    item.rcItem = rect;
    // The send returns after the parent has drawn, so item can live on the stack and the context
    // stays valid meanwhile.
    SendMessage(parent(), WM_DRAWITEM, id(), reinterpret_cast<LPARAM>(&item));
}

}  // namespace platform
