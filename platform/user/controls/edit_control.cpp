/*
 * Runs a single-line text field. A message is tried as an edit request, then as a window event,
 * then as keyboard or mouse input, and stays unanswered if none of these takes it. Edits that
 * alter buffer_ end in changed, which updates the window text, brings the view up to date through
 * moved and then notifies the parent; changes of caret or selection alone end in moved. Scrolling,
 * hit testing and painting share first_visible_, the offset from which pixel positions are
 * measured.
 */
#include "user/controls/edit_control.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "user/controls/control_canvas.h"
#include "user/controls/control_drawing.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_text.h"
#include "win16/input.h"
#include "win16/keyboard.h"

namespace platform {

namespace {

constexpr int margin = 1;
constexpr size_t largest_limit = 65535;

bool shift_down() {
    // The high bit tells whether the key is down; the low bit is only its toggle state.
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

EditControl::EditControl(HWND hwnd, const CREATESTRUCT& create) : Control(hwnd) {
    buffer_.set_text(converted(create.lpszName ? create.lpszName : ""));
}

std::string EditControl::converted(std::string_view text) const {
    std::string result(text);
    if (style() & ES_UPPERCASE) {
        std::ranges::transform(result, result.begin(), [](char c) {
            // toupper is undefined for negative values other than EOF, which a signed char above
            // 0x7F would become without the inner cast.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        });
    }
    return result;
}

std::optional<LRESULT> EditControl::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (std::optional<LRESULT> answer = on_edit_message(message, wparam, lparam)) {
        return answer;
    }
    switch (message) {
        case WM_NCCREATE:
            // The default handling sees the name as the creator passed it, so the second call
            // stores the converted text over it. That call's result also answers WM_NCCREATE,
            // where zero would stop the creation.
            DefWindowProc(hwnd(), message, wparam, lparam);
            return DefWindowProc(hwnd(), WM_SETTEXT, 0,
                                 reinterpret_cast<LPARAM>(buffer_.text().c_str()));
        case WM_SETTEXT:
            buffer_.set_text(converted(lparam ? reinterpret_cast<LPCSTR>(lparam) : ""));
            first_visible_ = 0;
            // Cleared before changed, because the parent may ask EM_GETMODIFY while it handles the
            // notification.
            modified_ = false;
            changed();
            return TRUE;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // paint fills the whole client area itself, so a separate erase would only add
            // flicker.
            return TRUE;
        case WM_SETFOCUS:
            redraw();
            notify(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Losing the focus ends a drag. The flag is cleared before the capture goes, so a
            // later button release does not release it a second time.
            if (std::exchange(selecting_with_mouse_, false)) {
                ReleaseCapture();
            }
            redraw();
            notify(EN_KILLFOCUS);
            return 0;
        default:
            return on_input(message, wparam, lparam);
    }
}

std::optional<LRESULT> EditControl::on_edit_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case EM_GETSEL:
            return MAKELONG(static_cast<WORD>(buffer_.selection_start()),
                            static_cast<WORD>(buffer_.selection_end()));
        case EM_SETSEL:
            // The low word is the anchor and the high word the caret. Words 0 and 0xFFFF select
            // all of a shorter text, since select cuts both to its length.
            buffer_.select(LOWORD(lparam), HIWORD(lparam));
            moved();
            return TRUE;
        case EM_REPLACESEL:
            insert(lparam ? reinterpret_cast<LPCSTR>(lparam) : "");
            return 0;
        case EM_LIMITTEXT:
            // A limit of 0 asks for the largest one, not for a field that takes nothing.
            buffer_.set_limit(wparam == 0 ? largest_limit : wparam);
            return 0;
        case EM_GETMODIFY:
            return modified_ ? TRUE : FALSE;
        case EM_SETMODIFY:
            modified_ = wparam != 0;
            return 0;
        case EM_LINELENGTH:
            return static_cast<LRESULT>(buffer_.text().size());
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> EditControl::on_input(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
            on_key(wparam);
            return 0;
        case WM_CHAR:
            on_char(static_cast<char>(wparam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            on_mouse(message, lparam);
            return 0;
        default:
            return std::nullopt;
    }
}

void EditControl::on_key(int key) {
    bool extend = shift_down();
    size_t caret = buffer_.caret();
    switch (key) {
        case VK_LEFT:
            // Offsets are unsigned, so a step left from 0 must be stopped here; a step right past
            // the end is cut by move_caret.
            buffer_.move_caret(caret > 0 ? caret - 1 : 0, extend);
            break;
        case VK_RIGHT:
            buffer_.move_caret(caret + 1, extend);
            break;
        case VK_HOME:
            buffer_.move_caret(0, extend);
            break;
        case VK_END:
            buffer_.move_caret(buffer_.text().size(), extend);
            break;
        case VK_DELETE:
            if (!read_only() && buffer_.erase_forward()) {
                modified_ = true;
                changed();
            }
            // Leaves without reaching moved below: changed has already called it, and the parent
            // may have destroyed the window since.
            return;
        default:
            return;
    }
    moved();
}

void EditControl::on_char(char character) {
    if (character == '\b') {
        if (!read_only() && buffer_.erase_backward()) {
            modified_ = true;
            changed();
        }
        return;
    }
    // Drops control characters such as Tab (9) and Enter (13). The unsigned cast keeps characters
    // above 0x7F, which are negative as signed chars, from being dropped with them.
    if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F) {
        return;
    }
    insert(std::string_view(&character, 1));
}

void EditControl::insert(std::string_view text) {
    if (read_only()) {
        return;
    }
    std::string typed = converted(text);
    // A full copy, so that a refused insertion gets back its selection as well as its text, and so
    // that the old and new text can be compared.
    EditBuffer before = buffer_;
    bool complete = buffer_.replace_selection(typed);
    if (!(style() & ES_AUTOHSCROLL)) {
        ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Window);
        // Width is all or nothing: if the result is too wide, the whole insertion is undone
        // without a notification. The length limit instead lets in the part that fits.
        if (!fits(canvas, buffer_.text())) {
            buffer_ = before;
            return;
        }
    }
    if (buffer_.text() != before.text()) {
        modified_ = true;
        changed();
    }
    if (!complete) {
        notify(EN_MAXTEXT);
    }
}

void EditControl::on_mouse(UINT message, LPARAM lparam) {
    // With the mouse captured, x can lie left of the control; the signed cast keeps -5 from being
    // read as 65531.
    auto x = static_cast<int16_t>(LOWORD(lparam));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!focused()) {
                SetFocus(hwnd());
            }
            // Capture keeps the moves and the button release coming here when the pointer leaves
            // the control.
            SetCapture(hwnd());
            selecting_with_mouse_ = true;
            // Without Shift this puts anchor and caret on the same boundary; the moves that follow
            // shift only the caret, so the selection grows from the point of the press.
            buffer_.move_caret(position_at(x), shift_down());
            moved();
            break;
        case WM_MOUSEMOVE:
            if (selecting_with_mouse_) {
                buffer_.move_caret(position_at(x), true);
                moved();
            }
            break;
        default:
            if (selecting_with_mouse_) {
                selecting_with_mouse_ = false;
                ReleaseCapture();
            }
            break;
    }
}

// The parent is told last: its handler may read the text, or destroy the control.
void EditControl::changed() {
    // Goes straight to DefWindowProc: a WM_SETTEXT sent to the control itself would come back
    // through on_message and call changed again.
    DefWindowProc(hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer_.text().c_str()));
    moved();
    notify(EN_CHANGE);
}

void EditControl::moved() {
    {
        ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Window);
        scroll_to_caret(canvas);
    }
    redraw();
}

void EditControl::scroll_to_caret(const ControlCanvas& canvas) {
    // Brings the view back when the caret is before it. After a deletion this also keeps
    // first_visible_ within the text, which substr in paint depends on.
    first_visible_ = std::min(first_visible_, buffer_.caret());
    if (!(style() & ES_AUTOHSCROLL)) {
        first_visible_ = 0;
        return;
    }
    int room = canvas.client().right - 2 * margin;
    // Drops characters from the left until the caret fits. With room 50 and characters 8 pixels
    // wide, a caret at 7 is 56 pixels in; moving first_visible_ from 0 to 1 makes that 48 and the
    // loop stops.
    while (first_visible_ < buffer_.caret() && text_x(canvas, buffer_.caret()) - margin >= room) {
        ++first_visible_;
    }
}

bool EditControl::fits(const ControlCanvas& canvas, std::string_view text) const {
    return canvas.text_width(text) <= canvas.client().right - 2 * margin;
}

int EditControl::text_x(const ControlCanvas& canvas, size_t position) const {
    std::string_view text = buffer_.text();
    if (position <= first_visible_) {
        // Offsets scrolled out of view get positions left of the margin. With 8-pixel characters
        // and first_visible_ 3, offset 1 is at 1 - 16 = -15 and offset 5 at 1 + 16 = 17.
        return margin - canvas.text_width(text.substr(position, first_visible_ - position));
    }
    return margin + canvas.text_width(text.substr(first_visible_, position - first_visible_));
}

// The character boundary nearest to x; left of the control, the one before the first in view,
// so dragging out to the left scrolls back a character per move.
size_t EditControl::position_at(int x) const {
    if (x < 0) {
        return first_visible_ > 0 ? first_visible_ - 1 : 0;
    }
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Window);
    size_t best = first_visible_;
    int best_distance = std::abs(text_x(canvas, best) - x);
    // The loop includes the offset after the last character, so a click right of the text goes to
    // its end. With boundaries at 1, 9 and 17, x = 6 is 5, 3 and 11 away and picks the second; a
    // tie keeps the left one.
    for (size_t position = first_visible_ + 1; position <= buffer_.text().size(); ++position) {
        int distance = std::abs(text_x(canvas, position) - x);
        if (distance < best_distance) {
            best = position;
            best_distance = distance;
        }
    }
    return best;
}

void EditControl::paint() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Paint);
    HDC dc = canvas.dc();
    const RECT& client = canvas.client();
    fill_control_background(hwnd(), dc, CTLCOLOR_EDIT, client, COLOR_WINDOW);
    int top = (client.bottom - canvas.line_height()) / 2;
    std::string_view text = buffer_.text();
    std::string_view visible = text.substr(first_visible_);
    TextOut(dc, margin, top, visible.data(), static_cast<int>(visible.size()));
    bool show_selection = focused() || (style() & ES_NOHIDESEL);
    if (show_selection && buffer_.has_selection()) {
        // The part scrolled out on the left is cut off; a selection wholly out of view leaves
        // start at or past end and draws nothing.
        size_t start = std::max(buffer_.selection_start(), first_visible_);
        size_t end = buffer_.selection_end();
        if (start < end) {
            std::string_view selected = text.substr(start, end - start);
            // Opaque mode fills the character cells with the highlight colour, covering the plain
            // text already drawn there.
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            TextOut(dc, text_x(canvas, start), top, selected.data(),
                    static_cast<int>(selected.size()));
        }
    }
    if (focused()) {
        // Glyph cells start with ink and end with a blank column, so the caret goes in the blank
        // column left of its boundary: after the character before it, never over the next one.
        int x = std::max(0, text_x(canvas, buffer_.caret()) - 1);
        draw_line(dc, x, top, x, top + canvas.line_height(), GetSysColor(COLOR_WINDOWTEXT));
    }
}

}  // namespace platform
