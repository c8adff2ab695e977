// The "listbox" class, single selection: strings or item data only, sorted or not, owner-drawn
// with fixed-height items (WM_MEASUREITEM to the parent while the list box is created,
// WM_DRAWITEM per item), one column scrolling vertically or many columns scrolling sideways,
// selection with the mouse and the arrow, Home, End and page keys, and LBN_SELCHANGE and
// LBN_DBLCLK for LBS_NOTIFY. Two presses on one item within half a second make a double click.
// Program calls (LB_SETCURSEL …) never notify.
//
// The scroll bar (WS_VSCROLL for one column, WS_HSCROLL for many) is a scroll bar control inside
// the list box along its bottom or right edge, reachable as the window's own bar. It shows while
// there is something to scroll; with LBS_DISABLENOSCROLL it always shows, disabled when there is
// nothing. Without LBS_NOINTEGRALHEIGHT the list box shrinks to whole rows when it is created.
//
// Column width: LB_SETCOLUMNWIDTH's when set, else the width the parent measured for an
// owner-drawn list (when not 0), else 15 average characters of the font.
#pragma once

#include "user/controls/control.h"
#include "user/controls/list_box_items.h"
#include "user/controls/list_box_layout.h"

namespace platform {

class ListBoxControl final : public Control {
  public:
    ListBoxControl(HWND hwnd, const CREATESTRUCT& create);

  protected:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT dialog_code() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void font_changed() override;

  private:
    bool owner_drawn() const { return (style() & LBS_OWNERDRAWFIXED) != 0; }
    bool multicolumn() const { return (style() & LBS_MULTICOLUMN) != 0; }
    bool notifying() const { return (style() & LBS_NOTIFY) != 0; }
    int bar_kind() const;

    std::optional<LRESULT> on_list_message(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> on_item_message(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> on_input(UINT message, WPARAM wparam, LPARAM lparam);
    void create();
    void measure();
    void fit_whole_rows();
    RECT scroll_bar_place() const;
    void make_scroll_bar();
    void resized();
    void on_button_down(POINT point);
    void on_key(int key);
    void on_scroll(WPARAM code, int thumb);
    void select_by_user(int index);
    ListItem item_from(LPARAM lparam) const;

    ListBoxLayout layout() const;
    int average_char_width() const;
    void set_selection(int index);
    void scroll_to(int first_unit);
    void ensure_visible(int index);
    void contents_changed();
    void update_scroll_bar();
    // Whether the bar is shown when the last first unit is `last_first_unit`.
    bool shows_bar(int last_first_unit) const;
    void paint();
    void draw_item(HDC dc, int index, const RECT& rect) const;

    ListBoxItems items_;
    int selection_ = -1;
    int first_unit_ = 0;
    int item_height_ = 0;
    int measured_width_ = 0;
    int explicit_column_width_ = 0;
    HWND bar_;
    bool selecting_with_mouse_ = false;
    struct Press {
        int index;
        DWORD time;
    };
    std::optional<Press> last_press_;
};

}  // namespace platform
