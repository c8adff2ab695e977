/*
 * Runs a list box that scrolls in units, a row each or, with several columns, a whole column;
 * first_unit_ is the first one in view. Geometry is not stored: handlers build a fresh
 * ListBoxLayout from the client area, the item count and the sizes that measure found. Mouse and
 * keyboard choices meet in select_by_user, which scrolls, moves the selection and then tells the
 * parent. Scrolling goes through scroll_to, which keeps first_unit_ in range and the child scroll
 * bar in step with it.
 */
#include "user/controls/list_box_control.h"

#include <algorithm>
#include <utility>

#include "kernel/core/session.h"
#include "user/controls/control_canvas.h"
#include "user/controls/control_drawing.h"
#include "user/controls/control_states.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_text.h"
#include "win16/input.h"

namespace platform {

namespace {

constexpr int default_column_chars = 15;
constexpr DWORD double_click_time = 500;

// An owner-drawn list holds text only if it asks for it with LBS_HASSTRINGS; a list that draws
// itself needs the text.
bool has_strings(DWORD style) {
    return !(style & LBS_OWNERDRAWFIXED) || (style & LBS_HASSTRINGS);
}

}  // namespace

ListBoxControl::ListBoxControl(HWND hwnd, const CREATESTRUCT& create)
    : Control(hwnd),
      items_(has_strings(static_cast<DWORD>(create.style)),
             (static_cast<DWORD>(create.style) & LBS_SORT) != 0) {}

// Gives -1 for no bar. Only the style that suits the layout counts: a multicolumn list with
// WS_VSCROLL but no WS_HSCROLL has none.
int ListBoxControl::bar_kind() const {
    if (multicolumn()) {
        return (style() & WS_HSCROLL) ? SB_HORZ : -1;
    }
    return (style() & WS_VSCROLL) ? SB_VERT : -1;
}

std::optional<LRESULT> ListBoxControl::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (std::optional<LRESULT> answer = on_list_message(message, wparam, lparam)) {
        return answer;
    }
    if (std::optional<LRESULT> answer = on_item_message(message, wparam, lparam)) {
        return answer;
    }
    switch (message) {
        case WM_CREATE:
            create();
            return 0;
        case WM_SIZE:
            resized();
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // A focus change in either direction ends a drag, and the flag is cleared first so
            // that the button release does not release the capture again.
            if (std::exchange(selecting_with_mouse_, false)) {
                ReleaseCapture();
            }
            redraw();
            if (notifying()) {
                notify(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            }
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            on_scroll(wparam, static_cast<int16_t>(LOWORD(lparam)));
            return 0;
        default:
            return on_input(message, wparam, lparam);
    }
}

std::optional<LRESULT> ListBoxControl::on_input(UINT message, WPARAM wparam, LPARAM lparam) {
    // The casts are signed because a captured mouse can report points above or left of the
    // control.
    POINT point{static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
    switch (message) {
        case WM_LBUTTONDOWN:
            on_button_down(point);
            return 0;
        case WM_MOUSEMOVE:
            if (selecting_with_mouse_) {
                // While the pointer is over no item, the drag leaves the selection as it was.
                if (std::optional<int> index = layout().item_at(point, first_unit_)) {
                    select_by_user(*index);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (selecting_with_mouse_) {
                selecting_with_mouse_ = false;
                ReleaseCapture();
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            if (layout().item_at(point, first_unit_) && notifying()) {
                notify(LBN_DBLCLK);
            }
            return 0;
        case WM_KEYDOWN:
            on_key(wparam);
            return 0;
        default:
            return std::nullopt;
    }
}

// Items of text are as high as the new font's lines; owner-drawn ones keep their measure.
void ListBoxControl::font_changed() {
    if (!owner_drawn()) {
        measure();
    }
    contents_changed();
}

// A second press on the same item soon after the first is a double click, whether or not the
// input system reported it as WM_LBUTTONDBLCLK.
void ListBoxControl::on_button_down(POINT point) {
    // Must come before the capture and the flag are set: the WM_SETFOCUS it causes runs the
    // handler that ends a drag.
    if (!focused()) {
        SetFocus(hwnd());
    }
    std::optional<int> index = layout().item_at(point, first_unit_);
    auto time = static_cast<DWORD>(GetMessageTime());
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    bool second_press = index && last_press_ && last_press_->index == *index &&
                        time - last_press_->time <= double_click_time;
    // A completed double click clears the record, so a third quick press starts a new pair instead
    // of counting as another double click. A press beside the items clears it too.
    last_press_ = index && !second_press ? std::optional<Press>({*index, time}) : std::nullopt;
    if (second_press) {
        if (notifying()) {
            notify(LBN_DBLCLK);
        }
        return;
    }
    SetCapture(hwnd());
    selecting_with_mouse_ = true;
    if (index) {
        select_by_user(*index);
    }
}

void ListBoxControl::create() {
    // The order matters: fitting whole rows needs the item height, the bar is placed by the fitted
    // size, and contents_changed then sets the bar's range and shows or hides it.
    measure();
    if (!(style() & LBS_NOINTEGRALHEIGHT)) {
        fit_whole_rows();
    }
    make_scroll_bar();
    contents_changed();
}

// Owner-drawn items are as high (and, for columns, as wide) as the parent says; it is asked with
// the font's height and a width of 0 filled in.
void ListBoxControl::measure() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Window);
    item_height_ = canvas.line_height();
    if (!owner_drawn()) {
        return;
    }
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = id();
    measure.itemHeight = static_cast<UINT>(item_height_);
    // SendMessage returns only after the parent has handled the message, so the structure can live
    // on the stack and be read right away.
    SendMessage(parent(), WM_MEASUREITEM, id(), reinterpret_cast<LPARAM>(&measure));
    // At least 1, because fit_whole_rows takes a remainder by this height.
    item_height_ = std::max<int>(1, measure.itemHeight);
    measured_width_ = measure.itemWidth;
}

void ListBoxControl::fit_whole_rows() {
    RECT client;
    GetClientRect(hwnd(), &client);
    int strip = bar_kind() == SB_HORZ ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    int rows_height = client.bottom - strip;
    // The part of a row left over at the bottom: 100 pixels with 16-pixel rows leave 4, so the
    // window becomes 4 pixels lower. A list no higher than one row keeps its size.
    int spare = rows_height > item_height_ ? rows_height % item_height_ : 0;
    if (spare > 0) {
        RECT window;
        GetWindowRect(hwnd(), &window);
        // The spare pixels come off the window's outer height, as SetWindowPos counts the borders
        // that the client area leaves out.
        SetWindowPos(hwnd(), HWND(), 0, 0, window.right - window.left,
                     window.bottom - window.top - spare, SWP_NOMOVE | SWP_NOZORDER);
    }
}

// The bar is a child window, so its strip is cut from the client area, along the bottom or the
// right edge.
RECT ListBoxControl::scroll_bar_place() const {
    RECT client;
    GetClientRect(hwnd(), &client);
    if (bar_kind() == SB_HORZ) {
        client.top = static_cast<int16_t>(client.bottom - GetSystemMetrics(SM_CYHSCROLL));
    } else {
        client.left = static_cast<int16_t>(client.right - GetSystemMetrics(SM_CXVSCROLL));
    }
    return client;
}

void ListBoxControl::make_scroll_bar() {
    int kind = bar_kind();
    if (kind < 0) {
        return;
    }
    RECT place = scroll_bar_place();
    // Made without WS_VISIBLE; update_scroll_bar decides later whether it shows.
    bar_ = CreateWindow("scrollbar", "", WS_CHILD | (kind == SB_HORZ ? SBS_HORZ : SBS_VERT),
                        place.left, place.top, place.right - place.left, place.bottom - place.top,
                        hwnd(), HMENU(), HINSTANCE(GetWindowWord(hwnd(), GWW_HINSTANCE)), nullptr);
    Session::current().service<ControlStates>().set_window_bar(hwnd(), kind, bar_);
}

// A list box that is moved or sized keeps its bar along its edge and its rows refilled.
void ListBoxControl::resized() {
    // The bar may not exist yet: fit_whole_rows can resize the window before make_scroll_bar has
    // run.
    if (bar_) {
        RECT place = scroll_bar_place();
        MoveWindow(bar_, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   FALSE);
    }
    contents_changed();
}

int ListBoxControl::average_char_width() const {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Window);
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.dc(), &metrics);
    return metrics.tmAveCharWidth;
}

ListBoxLayout ListBoxControl::layout() const {
    ListBoxLayout result;
    GetClientRect(hwnd(), &result.area);
    result.item_height = std::max(1, item_height_);
    result.count = items_.count();
    // A column's rows depend on the height left above a horizontal bar, so its strip is always
    // kept; a vertical bar takes its strip only while it shows, and rows span the whole width
    // otherwise.
    if (bar_ && bar_kind() == SB_HORZ) {
        result.area.bottom =
            static_cast<int16_t>(result.area.bottom - GetSystemMetrics(SM_CYHSCROLL));
    } else if (bar_ && shows_bar(result.last_first_unit())) {
        // Only a list with a vertical bar, and so a single column, gets here; it does not matter
        // that result.multicolumn is not set until below.
        result.area.right =
            static_cast<int16_t>(result.area.right - GetSystemMetrics(SM_CXVSCROLL));
    }
    result.multicolumn = multicolumn();
    if (result.multicolumn) {
        // A width set explicitly wins over the one the parent measured; failing both, a column is
        // 15 average characters wide, 120 pixels when the average is 8.
        int width = explicit_column_width_ > 0 ? explicit_column_width_
                    : measured_width_ > 0      ? measured_width_
                                               : default_column_chars * average_char_width();
        result.column_width = std::max(1, width);
    }
    return result;
}

void ListBoxControl::on_key(int key) {
    ListBoxLayout shape = layout();
    if (shape.count == 0) {
        return;
    }
    int rows = shape.rows();
    // Left and Right jump to the same row of the next column: with 5 rows, item 7 goes to 2 or 12.
    // In a single column they act like Up and Down.
    int across = shape.multicolumn ? rows : 1;
    // A page is what is in view: 5 rows in 3 visible columns make 15 items.
    int page = shape.multicolumn ? rows * shape.visible_units() : shape.visible_units();
    int from = selection_ < 0 ? 0 : selection_;
    int target = from;
    switch (key) {
        case VK_UP:
            target = from - 1;
            break;
        case VK_DOWN:
            target = from + 1;
            break;
        case VK_LEFT:
            target = from - across;
            break;
        case VK_RIGHT:
            target = from + across;
            break;
        case VK_PRIOR:
            target = from - page;
            break;
        case VK_NEXT:
            target = from + page;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = shape.count - 1;
            break;
        default:
            return;
    }
    // The codes of Left, Up, Right and Down follow one another, so a range test covers the four.
    bool arrow = key >= VK_LEFT && key <= VK_DOWN;
    // With nothing selected, an arrow picks item 0 instead of stepping on from it. Otherwise the
    // target stops at the ends; clamp needs a valid range, which the early return for an empty
    // list ensures.
    select_by_user(selection_ < 0 && arrow ? 0 : std::clamp(target, 0, shape.count - 1));
}

void ListBoxControl::on_scroll(WPARAM code, int thumb) {
    // The cases below may ask for units out of range, such as -1 from a line up at the top;
    // scroll_to brings them back.
    ListBoxLayout shape = layout();
    switch (code) {
        case SB_LINEUP:
            scroll_to(first_unit_ - 1);
            break;
        case SB_LINEDOWN:
            scroll_to(first_unit_ + 1);
            break;
        case SB_PAGEUP:
            scroll_to(first_unit_ - shape.visible_units());
            break;
        case SB_PAGEDOWN:
            scroll_to(first_unit_ + shape.visible_units());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scroll_to(thumb);
            break;
        case SB_TOP:
            scroll_to(0);
            break;
        case SB_BOTTOM:
            scroll_to(shape.last_first_unit());
            break;
        default:
            break;
    }
}

// The parent hears last: it may destroy the list box.
void ListBoxControl::select_by_user(int index) {
    // Scrolls even when the item is already selected, since it may be out of view. It comes before
    // set_selection so that the rectangles invalidated there use the new first_unit_.
    ensure_visible(index);
    if (index == selection_) {
        return;
    }
    set_selection(index);
    if (notifying()) {
        notify(LBN_SELCHANGE);
    }
}

void ListBoxControl::set_selection(int index) {
    ListBoxLayout shape = layout();
    // The old and the new item both need repainting; an index of -1, for no selection, is not
    // valid and is skipped.
    for (int changed : {selection_, index}) {
        if (items_.valid(changed)) {
            RECT rect = shape.item_rect(changed, first_unit_);
            InvalidateRect(hwnd(), &rect, FALSE);
        }
    }
    selection_ = index;
}

void ListBoxControl::scroll_to(int first_unit) {
    // Also pulls the view back when the list shrinks: at unit 10, with the last possible first
    // unit now 4, it goes to 4.
    int clamped = std::clamp(first_unit, 0, layout().last_first_unit());
    if (clamped != first_unit_) {
        first_unit_ = clamped;
        redraw();
    }
    // Runs even when the position stays, because the number of items may have changed the range;
    // contents_changed relies on this.
    update_scroll_bar();
}

void ListBoxControl::ensure_visible(int index) {
    if (!items_.valid(index)) {
        return;
    }
    ListBoxLayout shape = layout();
    int unit = shape.unit_of(index);
    if (unit < first_unit_) {
        scroll_to(unit);
    } else if (unit >= first_unit_ + shape.visible_units()) {
        // Scrolls just far enough to make the unit the last one in view: with 5 units visible,
        // unit 7 gives 7 - 5 + 1 = 3, showing 3 to 7.
        scroll_to(unit - shape.visible_units() + 1);
    }
}

void ListBoxControl::contents_changed() {
    scroll_to(first_unit_);
    // scroll_to repaints only when the position moves, but here the items themselves may differ.
    redraw();
}

void ListBoxControl::update_scroll_bar() {
    if (!bar_) {
        return;
    }
    int last = layout().last_first_unit();
    // The range is set before the position, so that the position is taken against the new range.
    SetScrollRange(bar_, SB_CTL, 0, last, FALSE);
    SetScrollPos(bar_, SB_CTL, first_unit_, FALSE);
    // With LBS_DISABLENOSCROLL the bar stays visible when everything fits, but greyed.
    EnableWindow(bar_, last > 0);
    ShowWindow(bar_, shows_bar(last) ? SW_SHOWNA : SW_HIDE);
    InvalidateRect(bar_, nullptr, FALSE);
}

bool ListBoxControl::shows_bar(int last_first_unit) const {
    return last_first_unit > 0 || (style() & LBS_DISABLENOSCROLL) != 0;
}

void ListBoxControl::paint() {
    ControlCanvas canvas(hwnd(), font(), ControlCanvas::Source::Paint);
    ListBoxLayout shape = layout();
    fill_control_background(hwnd(), canvas.dc(), CTLCOLOR_LISTBOX, shape.area, COLOR_WINDOW);
    for (int index = shape.first_item_of(first_unit_); index < shape.count; ++index) {
        RECT rect = shape.item_rect(index, first_unit_);
        // Items run downwards or column by column to the right, so the first one that starts past
        // an edge ends the drawing. Items cut by the edge are still drawn.
        if (rect.left >= shape.area.right || rect.top >= shape.area.bottom) {
            break;
        }
        draw_item(canvas.dc(), index, rect);
    }
}

void ListBoxControl::draw_item(HDC dc, int index, const RECT& rect) const {
    bool selected = index == selection_;
    // With nothing selected the focus shows on item 0, where on_key starts counting.
    bool has_focus = focused() && (index == selection_ || (selection_ < 0 && index == 0));
    if (owner_drawn()) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_LISTBOX;
        item.CtlID = id();
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (selected ? ODS_SELECTED : 0) | (has_focus ? ODS_FOCUS : 0) |
                         (enabled() ? 0 : ODS_DISABLED);
        item.hwndItem = hwnd();
        item.hDC = dc;
        item.rcItem = rect;
        item.itemData = items_.at(index).data;
        SendMessage(parent(), WM_DRAWITEM, id(), reinterpret_cast<LPARAM>(&item));
        return;
    }
    // The context is shared by all items in a paint; without restoring the colour, items after the
    // selected one would be drawn in the highlight's text colour.
    COLORREF saved_text = GetTextColor(dc);
    if (selected) {
        fill_with_color(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    const std::string& text = items_.at(index).text;
    TextOut(dc, rect.left + 1, rect.top, text.c_str(), static_cast<int>(text.size()));
    SetTextColor(dc, saved_text);
    if (has_focus) {
        // Drawn after the fill and the text, which would otherwise cover it, and after the text
        // colour is restored, since the frame uses that colour.
        draw_focus_frame(dc, rect);
    }
}

}  // namespace platform
