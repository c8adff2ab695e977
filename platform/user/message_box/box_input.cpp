/*
 * Turns key, letter and mouse input into changes of an OpenBox. Focus and pressed state go into
 * its look, followed by a repaint request; a chosen button's id goes into its answer, which ends
 * the box's message loop. A mouse click takes two calls, the press storing the button that the
 * release compares against. The handlers rely on the box having at least one button.
 */
#include "user/message_box/box_input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "win16/input.h"
#include "win16/message.h"
#include "win16/message_box.h"
#include "win16/paint.h"

namespace platform {

namespace {

// The posted WM_NULL makes GetMessage return. A close that was sent rather than posted is handled
// inside GetMessage, and without the post the loop could go on waiting with the answer already
// set.
void choose(HWND hwnd, OpenBox& open, int id) {
    open.answer = id;
    PostMessage(hwnd, WM_NULL, 0, 0);
}

bool has_button(const OpenBox& open, int id) {
    return std::ranges::any_of(open.layout.buttons,
                               [id](const BoxButton& button) { return button.id == id; });
}

void move_focus(HWND hwnd, OpenBox& open, bool back) {
    size_t count = open.layout.buttons.size();
    // Going back adds count - 1 because the index is unsigned: with three buttons, focus 0 moves
    // to (0 + 2) % 3 = 2.
    open.look.focus = (open.look.focus + (back ? count - 1 : 1)) % count;
    InvalidateRect(hwnd, nullptr, FALSE);
}

std::optional<size_t> button_at(const OpenBox& open, LPARAM lparam) {
    // Coordinates are signed: with the mouse captured, a point left of or above the client area is
    // negative, such as 0xFFFB for -5.
    const int x = static_cast<int16_t>(LOWORD(lparam));
    const int y = static_cast<int16_t>(HIWORD(lparam));
    for (size_t i = 0; i < open.layout.buttons.size(); ++i) {
        const RECT& rect = open.layout.buttons[i].rect;
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

// Cancel, or OK when it is the only button; nothing otherwise.
void cancel_box(HWND hwnd, OpenBox& open) {
    if (has_button(open, IDCANCEL)) {
        choose(hwnd, open, IDCANCEL);
    } else if (open.layout.buttons.size() == 1 && has_button(open, IDOK)) {
        choose(hwnd, open, IDOK);
    }
}

void press_box_key(HWND hwnd, OpenBox& open, WPARAM key) {
    switch (key) {
        case VK_RETURN:
        case VK_SPACE:
            choose(hwnd, open, open.layout.buttons[open.look.focus].id);
            break;
        case VK_ESCAPE:
            cancel_box(hwnd, open);
            break;
        case VK_TAB:
            move_focus(hwnd, open, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
            break;
        case VK_LEFT:
        case VK_UP:
            move_focus(hwnd, open, true);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            move_focus(hwnd, open, false);
            break;
        default:
            break;
    }
}

void press_box_letter(HWND hwnd, OpenBox& open, char typed) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (const BoxButton& button : open.layout.buttons) {
        // OK and Cancel have no "&" in their text, so typing O or C chooses nothing.
        std::string text = box_button_text(button.id);
        if (text.size() > 1 && text[0] == '&' && lower(text[1]) == lower(typed)) {
            choose(hwnd, open, button.id);
            return;
        }
    }
}

void press_box_mouse(HWND hwnd, OpenBox& open, LPARAM lparam) {
    open.look.pressed = button_at(open, lparam);
    if (open.look.pressed) {
        open.look.focus = *open.look.pressed;
        // Capture brings the button-up here even when the mouse has left the window, so the
        // pressed state gets cleared.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void release_box_mouse(HWND hwnd, OpenBox& open, LPARAM lparam) {
    if (!open.look.pressed) {
        return;
    }
    ReleaseCapture();
    std::optional<size_t> released = std::exchange(open.look.pressed, std::nullopt);
    InvalidateRect(hwnd, nullptr, FALSE);
    // A release off the buttons yields nullopt, which differs from the stored index, so dragging
    // away calls the click off; the focus stays on the pressed button.
    if (button_at(open, lparam) == released) {
        choose(hwnd, open, open.layout.buttons[*released].id);
    }
}

}  // namespace platform
