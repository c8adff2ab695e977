/*
 * Draws a scroll bar and turns mouse and key input into scroll messages for the parent. A press is
 * matched to a part of the bar through geometry(), which painting uses too, so what is drawn and
 * what is hit agree. Input never changes position_: the parent answers a message by calling
 * set_position(), and only then does the thumb move. A press starts tracking_ with the mouse
 * captured, a press on the thumb also starts dragging_, and on_button_up() ends both.
 */
#include "user/controls/scroll_bar_control.h"

#include <algorithm>

#include "user/controls/control_canvas.h"
#include "user/controls/control_drawing.h"
#include "win16/gdi_draw.h"
#include "win16/gdi_objects.h"
#include "win16/input.h"

namespace platform {

namespace {

// The coordinate is signed because, while the mouse is captured, the pointer may be left of or
// above the bar. Read as unsigned, -5 would become 65531 and throw the thumb to the far end.
int along(LPARAM point, bool vertical) {
    return static_cast<int16_t>(vertical ? HIWORD(point) : LOWORD(point));
}

}  // namespace

ScrollBarControl::ScrollBarControl(HWND hwnd, const CREATESTRUCT&) : Control(hwnd) {}

int ScrollBarControl::set_position(int position, bool redraw_now) {
    int previous = position_;
    position_ = std::clamp(position, minimum_, std::max(minimum_, maximum_));
    if (redraw_now && previous != position_) {
        redraw();
    }
    return previous;
}

void ScrollBarControl::set_range(int minimum, int maximum, bool redraw_now) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    // The old position may lie outside the new range, so it is clamped again: position 80 becomes
    // 50 when the range shrinks to 0 to 50. It asks for no redraw, which leaves at most one,
    // below.
    set_position(position_, false);
    if (redraw_now) {
        redraw();
    }
}

ScrollBarControl::Geometry ScrollBarControl::geometry() const {
    RECT client;
    GetClientRect(hwnd(), &client);
    int length = vertical() ? client.bottom : client.right;
    int thickness = vertical() ? client.right : client.bottom;
    // The thumb's travel is the length less two arrows and the thumb itself, all squares of the
    // bar's thickness. For length 100, thickness 10 and range 0 to 100, the track is 70, and
    // position 50 puts the thumb at 10 + 50 * 70 / 100 = 45.
    int track = std::max(0, length - 3 * thickness);
    int range = maximum_ - minimum_;
    int offset = range > 0 ? (position_ - minimum_) * track / range : 0;
    return {length, thickness, thickness + offset};
}

ScrollBarControl::Part ScrollBarControl::part_at(int at) const {
    Geometry shape = geometry();
    // The arrows are tested first, so they win over the thumb and the track on a bar too short to
    // hold all the parts.
    if (at < shape.thickness) {
        return Part::LineUp;
    }
    if (at >= shape.length - shape.thickness) {
        return Part::LineDown;
    }
    if (at < shape.thumb_start) {
        return Part::PageUp;
    }
    return at < shape.thumb_start + shape.thickness ? Part::Thumb : Part::PageDown;
}

int ScrollBarControl::position_at(int at) const {
    Geometry shape = geometry();
    // The inverse of geometry(), where `at` is the place of the thumb's start. The least track of
    // 1 avoids dividing by zero on a short bar, and adding half the track rounds to the nearest
    // position: with the numbers used there, 45 gives (35 * 100 + 35) / 70 = 50.
    int track = std::max(1, shape.length - 3 * shape.thickness);
    int offset = std::clamp(at - shape.thickness, 0, track);
    return minimum_ + (offset * (maximum_ - minimum_) + track / 2) / track;
}

void ScrollBarControl::scroll(WPARAM code, int position) const {
    UINT message = vertical() ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(parent(), message, code, MAKELPARAM(static_cast<WORD>(position), hwnd().value()));
}

std::optional<LRESULT> ScrollBarControl::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Painting fills the whole client area, so erasing it first would only add flicker.
            return TRUE;
        case WM_LBUTTONDOWN:
        // The second press of a quick pair arrives as a double click and has to scroll like the
        // first.
        case WM_LBUTTONDBLCLK:
            on_button_down(lparam);
            return 0;
        case WM_MOUSEMOVE:
            on_mouse_move(lparam);
            return 0;
        case WM_LBUTTONUP:
            on_button_up();
            return 0;
        case WM_KEYDOWN:
            on_key(wparam);
            return 0;
        case WM_KILLFOCUS:
        case WM_ENABLE:
            // Losing the focus or a change of the enabled state ends a press as if the button were
            // released, so the capture is given up and the parent still gets its closing messages.
            if (tracking_) {
                on_button_up();
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void ScrollBarControl::on_button_down(LPARAM point) {
    if (!scrollable()) {
        return;
    }
    int at = along(point, vertical());
    SetCapture(hwnd());
    tracking_ = true;
    switch (part_at(at)) {
        case Part::LineUp:
            scroll(SB_LINEUP, position_);
            break;
        case Part::LineDown:
            scroll(SB_LINEDOWN, position_);
            break;
        case Part::PageUp:
            scroll(SB_PAGEUP, position_);
            break;
        case Part::PageDown:
            scroll(SB_PAGEDOWN, position_);
            break;
        case Part::Thumb:
            dragging_ = true;
            // Remembers where on the thumb it was gripped. Without this offset the thumb would
            // jump to start at the pointer on the first move.
            drag_offset_ = at - geometry().thumb_start;
            drag_position_ = position_;
            break;
    }
}

void ScrollBarControl::on_mouse_move(LPARAM point) {
    if (!dragging_) {
        return;
    }
    int position = position_at(along(point, vertical()) - drag_offset_);
    // Several pixels can map to one position, so the parent hears only of real changes.
    if (position != drag_position_) {
        drag_position_ = position;
        scroll(SB_THUMBTRACK, position);
    }
}

void ScrollBarControl::on_button_up() {
    if (!tracking_) {
        return;
    }
    // Cleared before the capture is released and the parent is told, so that a nested call during
    // either returns at once and SB_ENDSCROLL is not sent twice.
    tracking_ = false;
    ReleaseCapture();
    if (dragging_) {
        dragging_ = false;
        scroll(SB_THUMBPOSITION, drag_position_);
    }
    scroll(SB_ENDSCROLL, position_);
}

void ScrollBarControl::on_key(int key) const {
    if (!scrollable()) {
        return;
    }
    switch (key) {
        case VK_LEFT:
        case VK_UP:
            scroll(SB_LINEUP, position_);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            scroll(SB_LINEDOWN, position_);
            break;
        case VK_PRIOR:
            scroll(SB_PAGEUP, position_);
            break;
        case VK_NEXT:
            scroll(SB_PAGEDOWN, position_);
            break;
        case VK_HOME:
            scroll(SB_TOP, minimum_);
            break;
        case VK_END:
            scroll(SB_BOTTOM, maximum_);
            break;
        default:
            // Other keys send nothing, not even the SB_ENDSCROLL that closes each scrolling key
            // press.
            return;
    }
    scroll(SB_ENDSCROLL, position_);
}

void ScrollBarControl::paint() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Paint);
    HDC dc = canvas.dc();
    Geometry shape = geometry();
    auto box = [this](int start, int size, int thickness) {
        return vertical() ? RECT{0, static_cast<int16_t>(start), static_cast<int16_t>(thickness),
                                 static_cast<int16_t>(start + size)}
                          : RECT{static_cast<int16_t>(start), 0, static_cast<int16_t>(start + size),
                                 static_cast<int16_t>(thickness)};
    };
    fill_with_color(dc, canvas.client(), GetSysColor(COLOR_SCROLLBAR));
    COLORREF arrow_ink = GetSysColor(scrollable() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int start : {0, shape.length - shape.thickness}) {
        RECT button = box(start, shape.thickness, shape.thickness);
        fill_with_color(dc, button, GetSysColor(COLOR_BTNFACE));
        frame_with_color(dc, button, GetSysColor(COLOR_WINDOWFRAME));
        draw_edges(dc, inset(button, 1), GetSysColor(COLOR_BTNHIGHLIGHT),
                   GetSysColor(COLOR_BTNSHADOW), 1);
        // A small triangle pointing away from the track.
        int middle = shape.thickness / 2;
        int direction = start == 0 ? -1 : 1;
        for (int i = 0; i < 4; ++i) {
            // Each step draws a line two pixels longer, moving from the tip towards the track.
            // With thickness 16 the first arrow has its tip at 8 - 2 = 6 and its base at 9; the
            // direction mirrors this for the other arrow.
            int tip = start + middle + direction * (2 - i);
            if (vertical()) {
                draw_line(dc, middle - i, tip, middle + i + 1, tip, arrow_ink);
            } else {
                draw_line(dc, tip, middle - i, tip, middle + i + 1, arrow_ink);
            }
        }
    }
    if (scrollable()) {
        RECT thumb = box(shape.thumb_start, shape.thickness, shape.thickness);
        fill_with_color(dc, thumb, GetSysColor(COLOR_BTNFACE));
        frame_with_color(dc, thumb, GetSysColor(COLOR_WINDOWFRAME));
        draw_edges(dc, inset(thumb, 1), GetSysColor(COLOR_BTNHIGHLIGHT),
                   GetSysColor(COLOR_BTNSHADOW), 1);
    }
}

}  // namespace platform
