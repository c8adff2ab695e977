/*
 * Handles a control's messages in a fixed order: input to a disabled control is dropped, the
 * derived control answers next, and what it leaves gets the shared handling or DefWindowProc. The
 * helpers read text and focus from the window on each call instead of keeping copies.
 */
#include "user/controls/control.h"

#include "win16/input.h"
#include "win16/keyboard.h"
#include "win16/message.h"
#include "win16/paint.h"

namespace platform {

namespace {

bool is_input(UINT message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
}

}  // namespace

bool Control::focused() const {
    return GetFocus() == hwnd_;
}

std::string Control::text() const {
    int length = GetWindowTextLength(hwnd_);
    // One extra char holds the terminator, and the resize trims to what was copied: "OK" takes 3,
    // then 2.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd_, text.data(), length + 1)));
    return text;
}

void Control::notify(WORD code) const {
    SendMessage(parent(), WM_COMMAND, id(), MAKELPARAM(hwnd_.value(), code));
}

void Control::redraw() const {
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Input reaches a disabled control only when someone sends it directly; it is dropped here so a
// disabled control never reacts.
LRESULT Control::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (is_input(message) && !enabled()) {
        return 0;
    }
    if (std::optional<LRESULT> answer = on_message(message, wparam, lparam)) {
        // Touches no member, since on_message may have led to the control's destruction.
        return *answer;
    }
    switch (message) {
        case WM_SETFONT:
            font_ = HFONT(wparam);
            font_changed();
            if (LOWORD(lparam)) {
                redraw();
            }
            return 0;
        case WM_GETFONT:
            return font_.value();
        case WM_GETDLGCODE:
            return dialog_code();
        case WM_ENABLE:
            redraw();
            return 0;
        case WM_SETTEXT: {
            // The new text is stored before the redraw, so the repaint shows it.
            LRESULT result = DefWindowProc(hwnd_, message, wparam, lparam);
            redraw();
            return result;
        }
        default:
            return DefWindowProc(hwnd_, message, wparam, lparam);
    }
}

}  // namespace platform
